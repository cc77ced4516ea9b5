/*
 * Checks how door leaves slide, how strongly wheel bodies are dragged in each run state, and how
 * visible wheels copy the turn of their colliders. Doors and drag are tested on a train without
 * gravity, the wheels on bare objects. Commands and state changes take effect as frames run, so
 * each one is followed by Frames or Seconds before anything is read. The run state, the station
 * side and the brake flags are the shared inputs.
 */
#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/train/TrainWheels.h"

namespace kovalane::testing {
namespace {

// Keeps plain pointers beside the Doors value, so a test can read the leaves after the train has
// been given its copy.
struct DoorSet {
    Doors doors;
    kv::GameObject* lf;
    kv::GameObject* lb;
    kv::GameObject* rf;
    kv::GameObject* rb;
};

DoorSet MakeDoors(EngineHarness& h) {
    DoorSet d{};
    d.lf = h.Make("LF");
    d.lb = h.Make("LB");
    d.rf = h.Make("RF");
    d.rb = h.Make("RB");
    d.doors._DoorLF = d.lf;
    d.doors._DoorLB = d.lb;
    d.doors._DoorRF = d.rf;
    d.doors._DoorRB = d.rb;
    return d;
}

class TrainDoors : public ::testing::Test {
protected:
    void SetUp() override {
        gm = MakeRunController(h);
        d = MakeDoors(h);
        // The doors must exist before this call: the callback hands them over while the train is
        // still inactive, ahead of its start.
        t = MakeFreeTrain(h, 1, false, [&](TrainMovementScript& train) {
            train._CompartmentDoors.push_back(d.doors);
            train._fDoorOpenXVal = 0.2f;
            train._fDoorOpenZVal = 0.8f;
        });
        h.Seconds(0.6);  // the scene start opens the left doors
    }
    EngineHarness h;
    GamePlayManager* gm = nullptr;
    DoorSet d;
    FreeTrain t;
};

TEST_F(TrainDoors, OpeningSlidesOnlyThePlatformSideOutAndAlong) {
    // Left leaves move out to -x and right ones to +x by 0.2, while front and back leaves part
    // along z by +0.8 and -0.8.
    EXPECT_EQ(d.lf->transform().localPosition, kv::Vec3(-0.2f, 0, 0.8f));
    EXPECT_EQ(d.lb->transform().localPosition, kv::Vec3(-0.2f, 0, -0.8f));
    EXPECT_EQ(d.rf->transform().localPosition, kv::Vec3(0));
    t.train->CloseDoor();
    h.Seconds(0.6);
    EXPECT_EQ(d.lf->transform().localPosition, kv::Vec3(0));
    EXPECT_EQ(d.lb->transform().localPosition, kv::Vec3(0));

    gm->mb_IsStationLeftSide = false;
    t.train->OpenDoor();
    h.Seconds(0.6);
    EXPECT_EQ(d.rf->transform().localPosition, kv::Vec3(0.2f, 0, 0.8f));
    EXPECT_EQ(d.rb->transform().localPosition, kv::Vec3(0.2f, 0, -0.8f));
    EXPECT_EQ(d.lf->transform().localPosition, kv::Vec3(0));
}

TEST_F(TrainDoors, OpeningTwiceSlidesTwiceAsFar) {
    t.train->OpenDoor();
    h.Seconds(0.6);
    EXPECT_EQ(d.lf->transform().localPosition, kv::Vec3(-0.4f, 0, 1.6f));
}

TEST_F(TrainDoors, RaceTrainsKeepTheirDoorsShut) {
    // Set once the left leaves are already open; in this mode CloseDoor leaves them where they
    // stand.
    GlobalVariables::isMultiPlayerMode = true;
    t.train->CloseDoor();
    h.Seconds(0.6);
    EXPECT_EQ(d.lf->transform().localPosition, kv::Vec3(-0.2f, 0, 0.8f));
}

TEST(TrainWheelsScript, WheelDragFollowsTheRunStateAndTheBrake) {
    EngineHarness h;
    FreeTrain t = MakeFreeTrain(h, 1, true);
    kv::Rigidbody* wheel = t.wheels[0];
    // The fixture gave this body a limit of 1e6, so the 50 was applied on activation, before any
    // frame ran.
    EXPECT_EQ(wheel->maxAngularVelocity, 50.f);
    h.Frames(1);
    EXPECT_FLOAT_EQ(wheel->drag, 0.1f);  // no run controller: a menu scene

    // Made after the wheels, so the drag script has to pick up a controller that appears later.
    GamePlayManager* gm = MakeRunController(h);
    for (eGAME_STATE held : {eGAME_STATE::InitialDelay, eGAME_STATE::Station,
                             eGAME_STATE::LevelComplete, eGAME_STATE::LevelFailed}) {
        GlobalVariables::SetRunState(held, "test set-up");
        h.Frames(1);
        EXPECT_EQ(wheel->drag, 50.f) << static_cast<int>(held);
    }
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    h.Frames(1);
    EXPECT_EQ(wheel->drag, 0.f);
    gm->mb_IsBreak = true;
    h.Frames(1);
    // Braking builds up gradually: one frame covers 0.5/60 of the way from 0 to 3, about 0.025.
    // After 20 s the rest is far below the 0.01 tolerance.
    EXPECT_NEAR(wheel->drag, 3.f * (0.5f / 60.f), 1e-5);
    h.Seconds(20);
    EXPECT_NEAR(wheel->drag, 3.f, 0.01f);
    gm->mb_IsBreak = false;
    gm->mb_IsAIBreak = true;  // the opponent's brake is not this train's
    h.Frames(1);
    // Letting go has no ramp; the drag falls from about 3 to 0 in one frame.
    EXPECT_EQ(wheel->drag, 0.f);
}

TEST(TrainWheels, VisibleWheelsTakeTheAxleAngleAndKeepTheirOwnHeading) {
    EngineHarness h;
    kv::GameObject* collider = h.Make("Collider");
    kv::GameObject* visible = h.Make("Visible");
    visible->transform().setLocalEulerAngles(kv::Vec3(0, 30, 0));
    Make<TrainWheels>(h, "Bogie", [&](TrainWheels& w) {
        w._WheelColliders.emplace_back(&collider->transform());
        w._Wheels.emplace_back(&visible->transform());
    });
    // 120 and -150 lie past a quarter turn, where Euler angles read back from a rotation can come
    // out as a different triple for the same turn.
    for (float angle : {40.f, 120.f, -150.f}) {
        collider->transform().setLocalEulerAngles(kv::Vec3(angle, 0, 0));
        h.Frames(3);
        // Compare rotations: the same turn about x, after the bogie's own heading.
        const kv::Quat expected = kv::QuatFromEuler(kv::Vec3(angle, 30, 0));
        // A quaternion and its negative are the same rotation, so a dot product of -1 is also a
        // match.
        const float dot = std::abs(glm::dot(visible->transform().localRotation, expected));
        EXPECT_NEAR(dot, 1.f, 1e-4) << angle;
    }
}

}  // namespace
}  // namespace kovalane::testing
