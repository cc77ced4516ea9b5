/*
 * Drives a free-standing train frame by frame and checks what its movement script computes: speed
 * units, smoothing rate, drive, brake, body constraints and distance. Input comes through the run
 * controller's throttle and brake fields, the global run state, the static direction flags and the
 * wheel speeds set by the tests. One frame lets the script react; where wheel spin is checked,
 * more frames follow, because torque acts on later physics steps. A derived fixture adds a station
 * zone probe and checks when a stop is taken.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "DriveFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace kovalane::testing {
namespace {

class TrainMovement : public ::testing::Test {
protected:
    void SetUp() override {
        gm = MakeRunController(h);
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    }
    EngineHarness h;
    GamePlayManager* gm = nullptr;
};

TEST_F(TrainMovement, SpeedUnitsAreTheTruncatedSquaredWheelSpeedOverFive) {
    FreeTrain t = MakeFreeTrain(h, 1);
    // 10 gives 100 / 5 = 20, and 3 gives 9 / 5 = 1, cut from 1.8. Squaring drops the sign, so -10
    // also reads 20. The square of 1e6 is beyond int, so the reading stops at INT_MAX / 5.
    struct Case {
        float velocity;
        float units;
    } cases[] = {{10, 20},
                 {20, 80},
                 {2.2f, 0},
                 {3, 1},
                 {0, 0},
                 {-10, 20},
                 // A body flung by a crash: the reading saturates, never wraps negative.
                 {1e6f, static_cast<float>(INT_MAX / 5)}};
    for (const Case& c : cases) {
        t.SetSpeed(c.velocity);
        h.Frames(1);
        EXPECT_EQ(t.train->m_fTrainSpeed, c.units) << "wheel at " << c.velocity << " m/s";
    }
}

TEST_F(TrainMovement, TheSmoothingRateFollowsTheSpeedBands) {
    FreeTrain t = MakeFreeTrain(h, 1);
    gm->f_DiffInSpeed = 1;
    // Units below 5 use 0.009, 5 to 40 use 0.001 and above 40 use 0.0001; the cases sit on both
    // sides of each edge.
    struct Case {
        int units;
        float rate;
    } cases[] = {{4, 0.009f}, {5, 0.001f}, {40, 0.001f}, {41, 0.0001f}};
    // For 4 units the wheel gets the root of 22, and 22 / 5 cuts to 4. The extra 2 keeps rounding
    // in the root from slipping into the band below.
    for (const Case& c : cases) {
        // A squared speed just inside the band of `units`.
        t.SetSpeed(std::sqrt(5.f * c.units + 2.f));
        h.Frames(1);
        ASSERT_EQ(t.train->m_fTrainSpeed, c.units);
        EXPECT_FLOAT_EQ(t.train->dragSpeed, c.rate) << c.units << " units";
    }
}

TEST_F(TrainMovement, ThrottleZeroAppliesNoTorqueAndTheDriveDecaysToItsFloor) {
    FreeTrain t = MakeFreeTrain(h, 1);
    gm->f_DiffInSpeed = 0;
    t.train->_fTrainMoveVelocity = 500;
    h.Frames(1);
    EXPECT_EQ(t.train->currentMaxSpeed, 0.f);
    EXPECT_LT(t.train->_fTrainMoveVelocity, 500.f);
    h.Frames(3);
    EXPECT_EQ(glm::length(t.wheels[0]->angularVelocity()), 0.f);  // never pulled
    t.train->_fTrainMoveVelocity = -3;  // decayed past zero: the floor takes over
    h.Frames(1);
    EXPECT_FLOAT_EQ(t.train->_fTrainMoveVelocity, 0.1f);
}

TEST_F(TrainMovement, ThrottleAboveOneKeepsTheCapButRaisesTheTarget) {
    FreeTrain t = MakeFreeTrain(h, 1);
    // Throttle 2 doubles the target from 6000 to 12000, while the speed cap stays at 80.
    gm->f_DiffInSpeed = 2;
    h.Frames(1);
    EXPECT_EQ(t.train->currentMaxSpeed, 80.f);
    EXPECT_EQ(t.train->fTrainMaximumTorque, 12000.f);
}

TEST_F(TrainMovement, EveryWheelTakesOneSmoothingStepPerFrame) {
    FreeTrain one = MakeFreeTrain(h, 1);
    FreeTrain four = MakeFreeTrain(h, 4);
    gm->f_DiffInSpeed = 1;
    h.Frames(1);
    // Each step moves the drive 0.009*dt of the way to 6000 (both stand still).
    const float oneAfterFrame = one.train->_fTrainMoveVelocity;
    // The steps are chained, each taking its share of what is left. With f = 0.00015 one wheel
    // gives 0.9 and four give about 3.5992, slightly less than 4 times 0.9.
    const float fourAfterFrame = four.train->_fTrainMoveVelocity;
    const float f = 0.009f / 60.f;
    float expected = 0;
    for (int i = 0; i < 4; ++i) expected += (6000 - expected) * f;
    EXPECT_NEAR(oneAfterFrame, 6000 * f, 1e-3);
    EXPECT_NEAR(fourAfterFrame, expected, 1e-3);
    h.Frames(2);  // the torque acts on the physics steps that follow
    EXPECT_GT(four.wheels[3]->angularVelocity().x, 0.f);
}

TEST_F(TrainMovement, TheBrakeTorqueIsTheSameWhicheverWayTheTrainRuns) {
    FreeTrain t = MakeFreeTrain(h, 2);
    gm->mb_IsBreak = true;
    gm->f_DiffInSpeed = 1;
    for (int direction : {1, -1}) {
        LevelEnabler::TrainDirection = direction;
        // Set again for each direction, so the result comes from this frame's braking alone. The
        // drive becomes -5 both times; the sign of the direction does not enter it.
        t.train->_fTrainMoveVelocity = 300;
        h.Frames(1);
        EXPECT_TRUE(t.train->ISBreak);
        EXPECT_EQ(t.train->_fTrainMoveVelocity, -5.f) << "direction " << direction;
    }
}

TEST_F(TrainMovement, AfterTheReverseIsDoneTheTrainBacksAtNoMoreThanFiveUnits) {
    FreeTrain t = MakeFreeTrain(h, 1);
    LevelEnabler::TrainDirection = -1;
    LevelEnabler::ReverseDone = true;
    gm->f_DiffInSpeed = 1;
    // 21 / 5 cuts to 4, which still pulls; 26 / 5 further down cuts to 5 and ends the pull. The
    // drive itself stays positive, and the direction shows in the wheel's negative spin.
    t.SetSpeed(std::sqrt(5.f * 4 + 1));  // 4 units: still pulling
    h.Frames(3);
    EXPECT_FLOAT_EQ(t.train->dragSpeed, 10.f);
    EXPECT_GT(t.train->_fTrainMoveVelocity, 0.f);      // heading for half the throttle target
    EXPECT_LT(t.wheels[0]->angularVelocity().x, 0.f);  // pulled backwards
    t.SetSpeed(std::sqrt(5.f * 5 + 1));                // 5 units: no more torque
    h.Frames(1);  // the last pull of the 4-unit frame lands here
    // Cleared after the last pull has landed, so any spin seen later would have to come from new
    // torque.
    t.wheels[0]->setAngularVelocity(kv::Vec3(0));
    h.Frames(3);
    EXPECT_EQ(t.wheels[0]->angularVelocity().x, 0.f);
}

TEST_F(TrainMovement, TheEngineBodyConstraintsFollowTheRunState) {
    FreeTrain t = MakeFreeTrain(h, 1);
    // Row order matters: the rows marked unchanged expect what the row before left behind, so
    // Crash keeps the Station result and Share keeps the Pause result.
    struct Case {
        eGAME_STATE state;
        kv::RigidbodyConstraints constraints;
        bool halted;
    } cases[] = {
        {eGAME_STATE::InitialDelay, kv::RigidbodyConstraints::None, true},
        {eGAME_STATE::GamePlay, kv::RigidbodyConstraints::FreezePositionY, false},
        {eGAME_STATE::Station, kv::RigidbodyConstraints::None, true},
        {eGAME_STATE::Crash, kv::RigidbodyConstraints::None, true},  // unchanged
        {eGAME_STATE::Pause, kv::RigidbodyConstraints::FreezePositionY, false},
        {eGAME_STATE::Share, kv::RigidbodyConstraints::FreezePositionY, false},  // unchanged
        {eGAME_STATE::ExitPopUp, kv::RigidbodyConstraints::None, true},
    };
    for (const Case& c : cases) {
        GlobalVariables::SetRunState(c.state, "test set-up");
        h.Frames(1);
        EXPECT_EQ(t.engine->constraints, c.constraints) << static_cast<int>(c.state);
        EXPECT_EQ(t.train->ISKinematic, c.halted) << static_cast<int>(c.state);
    }
}

TEST_F(TrainMovement, TheFlyByHoldsTheDriveAtZero) {
    FreeTrain t = MakeFreeTrain(h, 2);
    gm->f_DiffInSpeed = 1;
    t.train->_fTrainMoveVelocity = 400;
    GlobalVariables::SetRunState(eGAME_STATE::InitialDelay, "test set-up");
    h.Frames(3);
    EXPECT_EQ(t.train->_fTrainMoveVelocity, 0.f);
    EXPECT_EQ(glm::length(t.wheels[1]->angularVelocity()), 0.f);
}

// The line is laid out in metres: 2468 m along it is 2.47 km on the readout.
TEST_F(TrainMovement, TheDistanceDrivenIsTheEngineBodysLocalZInKilometres) {
    FreeTrain t = MakeFreeTrain(h, 1);
    kv::Text* km = Make<kv::Text>(h, "KM-Dist");
    gm->_KMText = km;
    // 2468 / 1000 = 2.468, which the text shows rounded to two decimals.
    t.engine->transform().localPosition = kv::Vec3(0, 0, 2468);
    h.Frames(1);
    EXPECT_NEAR(gm->InGameDistance, 2.468f, 1e-3);
    EXPECT_EQ(km->text, "2.47");
}

class StationStop : public TrainMovement {
protected:
    void SetUp() override {
        TrainMovement::SetUp();
        t = MakeFreeTrain(h, 1, false, [&](TrainMovementScript& train) {
            zone = train.gameObject().AddComponent<StationZoneProbe>();
            train._scrEngineColliderScript = zone;
        });
    }
    FreeTrain t;
    StationZoneProbe* zone = nullptr;
};

TEST_F(StationStop, ATrainAtRestInsideTheZoneStopsOnce) {
    zone->mb_IsStationTriggered = true;
    // 0.9 is slow enough to stop. Taking the stop clears the flag, and the further frames must not
    // disable a second time.
    t.SetSpeed(0.9f);
    h.Frames(1);
    EXPECT_FALSE(zone->mb_IsStationTriggered);
    EXPECT_EQ(zone->disabled, 1);
    h.Frames(3);
    EXPECT_EQ(zone->disabled, 1);
}

TEST_F(StationStop, ZeroSpeedUnitsCanStillBeTooFastToStop) {
    zone->mb_IsStationTriggered = true;
    // 2.2 squared is 4.84, so the units read 0, yet no stop is taken: the decision needs a finer
    // speed than the units. The flag stays up, so the stop is still pending.
    t.SetSpeed(2.2f);  // reads 0 units
    h.Frames(2);
    EXPECT_EQ(t.train->m_fTrainSpeed, 0.f);
    EXPECT_TRUE(zone->mb_IsStationTriggered);
    EXPECT_EQ(zone->disabled, 0);
}

TEST_F(StationStop, AStopRefusedWhileBackingAwayIsDroppedNotRetried) {
    zone->mb_IsStationTriggered = true;
    gm->isReverse = true;
    h.Frames(1);
    EXPECT_FALSE(zone->mb_IsStationTriggered);
    EXPECT_EQ(zone->disabled, 0);
    gm->isReverse = false;
    h.Frames(2);
    EXPECT_EQ(zone->disabled, 0);
}

TEST_F(StationStop, RacesAndOtherStatesHaveNoStationStops) {
    // Unlike the refusal while reversing, a race or a pause leaves this flag raised, so the stop
    // is not used up.
    zone->mb_IsStationTriggered = true;
    GlobalVariables::isMultiPlayerMode = true;
    h.Frames(1);
    GlobalVariables::isMultiPlayerMode = false;
    GlobalVariables::SetRunState(eGAME_STATE::Pause, "test set-up");
    h.Frames(1);
    EXPECT_TRUE(zone->mb_IsStationTriggered);
    EXPECT_EQ(zone->disabled, 0);
}

TEST_F(TrainMovement, ATrainWithoutWheelsNeitherMeasuresNorFails) {
    FreeTrain t = MakeFreeTrain(h, 0);
    // A marker value: without wheels the old reading has to stay and not be replaced by 0.
    t.train->m_fTrainSpeed = 7;
    h.Frames(2);
    EXPECT_EQ(t.train->m_fTrainSpeed, 7.f);
}

TEST_F(TrainMovement, TheSceneStartSetsTheLimitTo60AndSwitchesTheLampsOff) {
    kv::GameObject* lamp = h.Make("Lamp");
    kv::Text* limit = Make<kv::Text>(h, "MaxSpeedText");
    FreeTrain t = MakeFreeTrain(h, 1, false, [&](TrainMovementScript& train) {
        // The setup callback runs before the scene start, so it still sees the initial 25; the
        // first frame then sets 60 and writes it to the text.
        EXPECT_EQ(train.m_iSpeedLimiterValue, 25);
        train._TrainLights.emplace_back(lamp);
    });
    h.Frames(1);
    EXPECT_EQ(t.train->m_iSpeedLimiterValue, 60);
    EXPECT_EQ(limit->text, "60");
    EXPECT_FALSE(lamp->activeSelf());
    t.train->SetLights(true);
    EXPECT_TRUE(lamp->activeSelf());
}

}  // namespace
}  // namespace kovalane::testing
