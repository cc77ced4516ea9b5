/*
 * Lets tests run tweens by hand, with no real clock. The fixture makes its own world and tween
 * system current, so the static Tween calls work on them, and Frame first steps the tweens and
 * then ends the world's frame. The probes receive what tweens write, and Near compares vectors
 * within a tolerance.
 */
#pragma once
// A world, a tween system made current, and probe components: one that
// records the calls it gets by name, one with a colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace kvtest {

class TweenProbe : public kv::Component {
public:
    int completed = 0;
    std::vector<float> values;
    float level = 0.f;
    double precise = 0.0;
    std::string label;
    std::function<void()> onDone;  // runs inside OnDone, for re-entry tests

    void OnDone() {
        // Counted before the hook runs, so code inside the hook already sees this call in the
        // total.
        ++completed;
        if (onDone) onDone();
    }
    void OnValue(float v) { values.push_back(v); }
    void OnLabel(std::string text) { label = std::move(text); }
};

class TintedProbe : public kv::Component, public kv::ColorTarget {
public:
    kv::Color color{1, 1, 1, 1};
    int writes = 0;
    kv::Color TweenColor() const override { return color; }
    void SetTweenColor(const kv::Color& c) override {
        color = c;
        ++writes;
    }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        world.MakeCurrent();
        kv::Tween::SetCurrent(&tweens);
    }
    // The current system is a plain pointer to a member, so it is cleared before that member is
    // destroyed.
    ~TweenTest() override { kv::Tween::SetCurrent(nullptr); }

    kv::GameObject* Make(const std::string& name, kv::Vec3 at = kv::Vec3(0.f),
                         kv::GameObject* parent = nullptr) {
        kv::GameObject* o = world.CreateObject(name, parent);
        // The position is local: under a parent, the world position also depends on the parent's
        // transform.
        o->transform().localPosition = at;
        return o;
    }
    /// One frame of `seconds`, the unscaled delta the same unless given.
    void Frame(double seconds, double unscaled = -1.0) {
        // Any negative unscaled delta means the same as seconds; an explicit zero is passed on as
        // zero.
        tweens.Step(seconds, unscaled < 0.0 ? seconds : unscaled);
        world.EndFrame();
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    kv::World world;
    // Declared after the world and so destroyed before it.
    kv::TweenSystem tweens;
};

inline ::testing::AssertionResult Near(const kv::Vec3& actual, const kv::Vec3& expected,
                                       float tolerance = 1e-4f) {
    // Each component may differ by up to the tolerance, inclusive. A NaN compares false and fails.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), kv::Vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace kvtest
