// The follow view's feel of motion, from the target's path alone: it drops
// back when the train pulls away and surges when it brakes, stays put at a
// steady speed, shakes briefly where the heading kinks, and ignores a jump.

#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/CameraMotionFeel.h"

namespace kovalane {
namespace {

constexpr float kDt = 1.f / 60.f;
const kv::Vec3 kNorth(0, 0, 1);

// Drives the feel for `frames` along +Z from speed v0 with acceleration a;
// returns the last offset.
kv::Vec3 Drive(CameraMotionFeel& feel, float* z, float* v, float a, int frames) {
    kv::Vec3 out(0);
    for (int i = 0; i < frames; ++i) {
        *v += a * kDt;
        *z += *v * kDt;
        out = feel.Step(kv::Vec3(0, 0, *z), kNorth, kDt, 1.f);
    }
    return out;
}

TEST(CameraMotionFeel, PullingAwayDropsBackBrakingSurgesAndASteadySpeedSettles) {
    struct Case {
        const char* what;
        float v0, accel;
        int sign;  // of the offset along the line: -1 back, +1 forward, 0 none
    } cases[] = {
        {"pulling away", 0, 1.5f, -1},
        {"braking hard", 25, -3.f, +1},
        {"steady", 20, 0, 0},
    };
    for (const Case& c : cases) {
        CameraMotionFeel feel;
        float z = 0, v = c.v0;
        Drive(feel, &z, &v, 0, 5);  // primed at the starting speed
        const kv::Vec3 o = Drive(feel, &z, &v, c.accel, 90);
        if (c.sign == 0) {
            EXPECT_NEAR(o.z, 0.f, 1e-3f) << c.what;
        } else {
            EXPECT_GT(o.z * c.sign, 0.1f) << c.what;
            EXPECT_LE(std::abs(o.z), CameraMotionFeel::kMaxLag + 1e-4f) << c.what;
        }
        EXPECT_NEAR(o.x, 0.f, 1e-3f) << c.what;  // no sway on a straight
    }
}

TEST(CameraMotionFeel, AKinkInTheHeadingShakesForAMomentOnly) {
    CameraMotionFeel feel;
    kv::Vec3 at(0);
    kv::Vec3 dir = kNorth;
    const float speed = 20;
    auto run = [&](int frames, float* maxUp) {
        *maxUp = 0;
        for (int i = 0; i < frames; ++i) {
            at += dir * speed * kDt;
            *maxUp = std::max(*maxUp, std::abs(feel.Step(at, dir, kDt, 1.f).y));
        }
    };
    float up = 0;
    run(60, &up);
    EXPECT_LT(up, 1e-4f);                         // a straight line does not shake
    dir = glm::normalize(kv::Vec3(0.06f, 0, 1));  // the switch's kink
    run(20, &up);
    EXPECT_GT(up, 0.01f);
    EXPECT_LE(up, CameraMotionFeel::kMaxShake + 1e-4f);
    run(60, &up);
    run(60, &up);  // a second on, straight again
    EXPECT_LT(up, 1e-3f);
}

TEST(CameraMotionFeel, AJumpIsNoMotionAndScaleZeroFeelsNothing) {
    CameraMotionFeel feel;
    float z = 0, v = 10;
    Drive(feel, &z, &v, 0, 10);
    EXPECT_EQ(feel.Step(kv::Vec3(0, 0, z + 500), kNorth, kDt, 1.f), kv::Vec3(0));
    EXPECT_EQ(feel.Step(kv::Vec3(0, 0, z + 501), kNorth, 0, 1.f), kv::Vec3(0));  // no time
    CameraMotionFeel still;
    float z2 = 0, v2 = 0;
    for (int i = 0; i < 60; ++i) {
        v2 += 2 * kDt;
        z2 += v2 * kDt;
        EXPECT_EQ(still.Step(kv::Vec3(0, 0, z2), kNorth, kDt, 0.f), kv::Vec3(0));
    }
}

TEST(CameraMotionFeel, ACrashJoltShakesHardAtFirstAndSettlesWithinSeconds) {
    CameraMotionFeel feel;
    EXPECT_EQ(feel.Jolted(kDt), kv::Vec3(0));  // nothing before the impact
    feel.Kick(0.45f);
    float early = 0, late = 0;
    for (int i = 0; i < 30; ++i) early = std::max(early, glm::length(feel.Jolted(kDt)));
    for (int i = 0; i < 150; ++i) feel.Jolted(kDt);
    for (int i = 0; i < 30; ++i) late = std::max(late, glm::length(feel.Jolted(kDt)));
    EXPECT_GT(early, 0.2f);
    EXPECT_LE(early, 0.45f * 1.25f);
    EXPECT_LT(late, 0.02f);
}

}  // namespace
}  // namespace kovalane
