/*
 * Feeds finger events to the touch camera control and checks its limits, its glide and its fixed
 * views. Rig builds the camera with a free-hand centre and a driver anchor and runs one frame, so
 * tests start from an initialised control. Finger injects one event and runs one frame, which
 * makes each call one step of the control. Two fingers that must move together are injected before
 * a shared frame.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraTouchMovementControl.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

// The anchors are assigned before the first frame, so the control has them when it first updates.
// The starting pitch of 30 lies inside the 10 to 80 range tested below.
struct Rig {
    EngineHarness h;
    CameraTouchMovementControl* control = nullptr;
    kv::Camera* camera = nullptr;
    kv::GameObject* centre = nullptr;

    Rig() {
        centre = h.Make("Centre");
        kv::GameObject* driver = h.Make("Driver");
        driver->transform().localPosition = {0, 1, 0};
        kv::GameObject* cam = h.Make("Camera");
        cam->transform().setEulerAngles({30, 0, 0});
        camera = cam->AddComponent<kv::Camera>();
        control = cam->AddComponent<CameraTouchMovementControl>();
        control->_tFreeHandPos = &centre->transform();
        control->_tDriverView = &driver->transform();
        h.Frames(1);
    }
    void Finger(int id, kv::TouchPhase phase, kv::Vec2 at) {
        h.engine().input().InjectTouch(id, phase, at);
        h.Frames(1);
    }
};

TEST(CameraTouchMovementControl, TheTouchBandIsTheMiddleHalfOfTheScreen) {
    Rig r;
    // The limits sit a quarter in from each edge: 320 and 960 on a width of 1280.
    EXPECT_FLOAT_EQ(r.control->touchLeftLimit, 320);
    EXPECT_FLOAT_EQ(r.control->touchRightLimit, 960);
}

TEST(CameraTouchMovementControl, ADragOutsideTheBandDoesNothing) {
    Rig r;
    r.Finger(1, kv::TouchPhase::Began, {100, 400});
    // Still left of 320, so neither the start nor the move may switch on single-touch handling.
    r.Finger(1, kv::TouchPhase::Moved, {250, 400});
    EXPECT_FALSE(r.control->isSingleTouchEnabled);
    EXPECT_FLOAT_EQ(r.control->xOffset, 0.f);
}

TEST(CameraTouchMovementControl, AnOrbitGlidesOnAndPitchStaysInItsRange) {
    Rig r;
    r.Finger(1, kv::TouchPhase::Began, {600, 400});
    r.Finger(1, kv::TouchPhase::Moved, {700, 400});
    EXPECT_TRUE(r.control->isSingleTouchEnabled);
    const float after = r.control->xOffset;
    // 100 pixels times 0.1 gives 10, and one loss of 5 percent leaves 9.5.
    EXPECT_NEAR(after, 100 * 0.1f * 0.95f, 1e-3);  // set this frame, then the glide's first loss
    r.Finger(1, kv::TouchPhase::Ended, {700, 400});
    const float glide = r.control->xOffset;
    r.h.Frames(1);
    // Each further frame without a finger keeps 95 percent of the offset.
    EXPECT_NEAR(r.control->xOffset, glide * 0.95f, 1e-4);
    // A long vertical drag cannot tip the camera past its limits.
    r.Finger(2, kv::TouchPhase::Began, {600, 100});
    // Covers 690 pixels in steps of 30, with x fixed at 600 inside the band.
    for (int y = 100; y <= 790; y += 30) r.Finger(2, kv::TouchPhase::Moved, {600, float(y)});
    float pitch = r.control->eulerAngle.x;
    EXPECT_GE(pitch, 10.f - 1e-3);
    EXPECT_LE(pitch, 80.f + 1e-3);
}

TEST(CameraTouchMovementControl, APinchZoomsWithinItsRange) {
    Rig r;
    r.Finger(1, kv::TouchPhase::Began, {600, 400});
    r.Finger(2, kv::TouchPhase::Began, {700, 400});
    for (int i = 0; i < 40; ++i) {  // fingers moving apart: zoom in
        // Injected without a frame; the call for finger 2 runs it, so both fingers move in the
        // same update. The gap grows by 10 pixels a turn, from 100 to 500, and both stay inside
        // the band.
        r.h.engine().input().InjectTouch(1, kv::TouchPhase::Moved, {600.f - 5 * (i + 1), 400});
        r.Finger(2, kv::TouchPhase::Moved, {700.f + 5 * (i + 1), 400});
    }
    EXPECT_TRUE(r.control->isMultiTouchEnabled);
    // The zoom stops exactly at the narrow end of its range, however far the fingers spread.
    EXPECT_FLOAT_EQ(r.camera->fieldOfView, 25.f);
}

TEST(CameraTouchMovementControl, FixedModesSitOnTheirAnchor) {
    Rig r;
    r.control->eCAMERAMODE = CAMERA_MODE::DriverView;
    // The handler applies the mode set on the line before and does not step on to another one. The
    // pose is checked after the next frame.
    r.control->OnChangeCameraButtonClick();
    r.h.Frames(1);
    EXPECT_EQ(r.control->gameObject().transform().position(), kv::Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(r.camera->fieldOfView, 60.f);
}

}  // namespace
}  // namespace kovalane
