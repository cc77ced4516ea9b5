// The menu camera's fly-in and anchors, and the decorative train's drive.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/frontend/MenuPageCamera.h"
#include "game/frontend/MenuTrainMovement.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

// Two decorative parts of the menu run here on small scenes built in code, with positions and
// speeds read back after a set time. The camera test goes through one timeline: the fly-in, the
// hand-over that enables the train, then instant cuts on ChangeCamera. The train test compares a
// top speed of zero with a positive one.
TEST(MenuPageCamera, FliesInThenCutsBetweenAnchors) {
    EngineHarness h;
    kv::GameObject* menu = h.Make("Menu");
    menu->transform().localPosition = {0, 6, -20};
    kv::GameObject* settings = h.Make("Settings");
    settings->transform().localPosition = {10, 3, -8};
    kv::GameObject* camObject = h.Make("Camera");
    camObject->transform().localPosition = {0, 30, -80};
    auto* cam = camObject->AddComponent<kv::Camera>();
    auto* fly = camObject->AddComponent<MenuPageCamera>();
    fly->_MenuposTransform = menu;
    fly->_SettingsTransform = settings;
    kv::GameObject* driver = h.Make("Driver");
    auto* train = driver->AddComponent<MenuTrainMovement>();
    // Switched off by hand so that, when it is found enabled later, only the camera's hand-over
    // can have done it.
    train->setEnabled(false);
    fly->_scr = train;
    h.Seconds(1.5);
    const kv::Vec3 halfway = camObject->transform().position();
    EXPECT_GT(halfway.y, 6.f);
    EXPECT_LT(halfway.y, 30.f);
    EXPECT_FLOAT_EQ(cam->layerCullDistances[9], 200.f);
    EXPECT_FLOAT_EQ(cam->layerCullDistances[0], 0.f);
    h.Seconds(1.9);  // 3.4 s: the flight is over, the hand-over not yet
    EXPECT_FALSE(fly->isStartMovement);
    EXPECT_FALSE(train->enabled());
    // This makes 3.6 s in all, so the hand-over has to fall between 3.4 s and here.
    h.Seconds(0.2);
    EXPECT_TRUE(fly->isStartMovement);
    EXPECT_TRUE(train->enabled());
    fly->ChangeCamera(1);
    // A single frame is enough to arrive, which is what makes this a cut and not another glide.
    h.Frames(1);
    EXPECT_NEAR(camObject->transform().position().x, 10.f, 1e-4f);
    fly->ChangeCamera(7);  // not an anchor: stays where it is
    h.Frames(1);
    EXPECT_NEAR(camObject->transform().position().x, 10.f, 1e-4f);
    fly->ChangeCamera(0);
    h.Frames(1);
    EXPECT_NEAR(camObject->transform().position().z, -20.f, 1e-4f);
}

TEST(MenuTrainMovement, PushesOnlyBelowItsTopSpeed) {
    struct Case {
        float maxSpeed;
        bool spins;
    } cases[] = {{0.f, false}, {10.f, true}};
    for (const Case& c : cases) {
        EngineHarness h;
        kv::GameObject* wheel = h.Make("Wheel");
        auto* body = wheel->AddComponent<kv::Rigidbody>();
        // Without gravity, any spin found below must come from the train's push.
        body->useGravity = false;
        auto* train = h.Make("Train")->AddComponent<MenuTrainMovement>();
        train->_WheelRigidBodys = {body};
        train->_iConstantForMoveVelocity = 600;
        train->currentMaxSpeed = c.maxSpeed;
        h.Seconds(1);
        // The drive value builds up in both cases. With a top speed of 0 the resting wheel is not
        // below it, so nothing is applied; with 10 it is, and the wheel turns.
        EXPECT_GT(train->_fTrainMoveVelocity, 0.f) << c.maxSpeed;
        EXPECT_EQ(glm::length(body->angularVelocity()) > 0.f, c.spins) << c.maxSpeed;
    }
}

}  // namespace
}  // namespace kovalane
