/*
 * Builds small UI screens in code and feeds them pointer input without a real window or device.
 * The fixture owns a world, the UI system working on it and one shared event list. Its builders
 * add objects to that world, its finger helpers pass input to the UI system, and recorders append
 * what reaches them to the list. No helper runs a layout or a frame step, so a test calls those on
 * `ui` itself.
 */
#pragma once
// A world with a UI system and helpers to build screens in code, plus a
// component that records every pointer call it hears, in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/internal/UiSystem.h"

namespace kvtest {

/// Writes "Name.down", "Name.up", "Name.click", "Name.begin", "Name.drag", "Name.end".
class PointerRecorder : public kv::Component, public kv::PointerHandler {
public:
    // Not owned. While it is null the calls are dropped silently.
    std::vector<std::string>* log = nullptr;
    bool wantsDrag = false;

    void OnPointerDown(const kv::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const kv::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const kv::PointerEventData&) override { Note("click"); }
    bool WantsDrag() const override { return wantsDrag; }
    void OnBeginDrag(const kv::PointerEventData&) override { Note("begin"); }
    void OnDrag(const kv::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const kv::PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(gameObject().name() + "." + what);
    }
};

struct UiFixture {
    // Must stay declared before `ui`, which is built from its address and is destroyed first.
    kv::World world;
    kv::UiSystem ui{&world};
    std::vector<std::string> events;

    UiFixture() { world.MakeCurrent(); }

    kv::GameObject* Canvas(const std::string& name, int sortOrder = 0) {
        kv::GameObject* o = world.CreateObject(name);
        o->AddComponent<kv::Canvas>()->sortOrder = sortOrder;
        return o;
    }

    /// An element with a rect transform anchored at one point.
    kv::GameObject* Element(const std::string& name, kv::GameObject* parent, kv::Vec2 anchor,
                            kv::Vec2 position, kv::Vec2 size, kv::Vec2 pivot = {0.5f, 0.5f}) {
        kv::GameObject* o = world.CreateObject(name, parent);
        o->AddComponent<kv::RectTransform>()->SetAnchored(anchor, position, size, pivot);
        return o;
    }

    /// An element with a hit-testable image, placed by its bottom-left corner
    /// relative to its parent's bottom-left corner.
    kv::GameObject* Box(const std::string& name, kv::GameObject* parent, kv::Vec4 rect) {
        // With anchor and pivot both at the bottom-left corner, rect reads as x, y, width, height:
        // {100, 100, 400, 400} spans 100 to 500 on both axes of its parent.
        kv::GameObject* o =
            Element(name, parent, {0, 0}, {rect.x, rect.y}, {rect.z, rect.w}, {0, 0});
        o->AddComponent<kv::Image>();
        return o;
    }

    kv::GameObject* ButtonBox(const std::string& name, kv::GameObject* parent, kv::Vec4 rect,
                              const std::string& command = "") {
        kv::GameObject* o = Box(name, parent, rect);
        o->AddComponent<kv::Button>()->command = command;
        return o;
    }

    PointerRecorder* Record(kv::GameObject* o, bool wantsDrag = false) {
        auto* r = o->AddComponent<PointerRecorder>();
        // Recorders share this one list, so the order of calls across different objects can be
        // checked. It points into the fixture, which therefore must not be copied or moved
        // afterwards.
        r->log = &events;
        r->wantsDrag = wantsDrag;
        return r;
    }

    void Finger(int id, kv::PointerPhase phase, kv::Vec2 at) { ui.HandlePointer({id, phase, at}); }
    // Press and release at the same point, with no frame stepped in between.
    void Tap(kv::Vec2 at, int id = 0) {
        Finger(id, kv::PointerPhase::Began, at);
        Finger(id, kv::PointerPhase::Ended, at);
    }

    kv::Vec4 WindowRect(const kv::GameObject* o) {
        // A failed lookup does not end the test; the caller still gets r, which starts at -1 in
        // all four fields.
        kv::Vec4 r(-1);
        EXPECT_TRUE(ui.WindowRect(*o, &r)) << o->name() << " was not laid out";
        return r;
    }

    std::string HitName(kv::Vec2 at) {
        kv::GameObject* o = ui.HitTest(at);
        // An empty name means nothing was hit.
        return o ? o->name() : "";
    }
};

// Here z and w are width and height, so the tolerance applies to the size, not to the far corner.
inline void ExpectRectNear(kv::Vec4 actual, kv::Vec4 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

}  // namespace kvtest
