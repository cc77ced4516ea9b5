// The whole drive on a real line: slider, run controller, train, wheel drag
// and the rail physics together, frame by frame as the engine runs them.

#include <gtest/gtest.h>

#include <algorithm>

#include "DriveFixture.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/train/TrainBreakScript.h"

namespace kovalane::testing {
namespace {

class RailDrive : public ::testing::Test {
protected:
    void SetUp() override {
        MakeStraightLine(h, 6000);

        throttle = MakeSlider(h, "Accelerometer", 0, 1);
        timer = Make<GameTimerHandler>(h, "Timer");
        brake = Make<TrainBreakScript>(h, "Brake");
        reverse =
            Make<TrainBreakScript>(h, "Reverse", [](TrainBreakScript& b) { b.isReverse = true; });
        gm = MakeRunController(h);

        kv::GameObject* root = h.Make("Player-0");
        root->SetActive(false);
        auto body = [&](const std::string& name, float z, float mass, float radius) {
            kv::GameObject* o = h.Make(name, root);
            o->transform().localPosition = kv::Vec3(0, 0, z);
            auto* b = o->AddComponent<kv::Rigidbody>();
            b->mass = mass;
            o->AddComponent<kv::RailWheel>()->radius = radius;
            if (radius > 0) o->AddComponent<TrainWheelsScript>();
            return b;
        };
        engine = body("Engine", 100, 9000, 0);
        train = root->AddComponent<TrainMovementScript>();
        train->_EngineRigidBody = engine;
        for (int i = 0; i < 4; ++i)
            train->_WheelRigidBodys.emplace_back(
                body("Wheel_" + std::to_string(i), 103 - 2.f * i, 250, 0.4f));
        train->_iConstantForMoveVelocity = 6000;
        train->_fMaxSpeedOfTrain = 80;
        root->SetActive(true);
        gm->_trainMovementScript = train;

        GlobalVariables::SetRunState(eGAME_STATE::InitialDelay, "test set-up");
        h.Seconds(0.5);  // on the rails, held still through the fly-by
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        timer->isTimmerUpdate = true;
    }
    float EngineZ() const { return engine->transform().position().z; }

    EngineHarness h;
    kv::Slider* throttle = nullptr;
    GameTimerHandler* timer = nullptr;
    TrainBreakScript* brake = nullptr;
    TrainBreakScript* reverse = nullptr;
    GamePlayManager* gm = nullptr;
    TrainMovementScript* train = nullptr;
    kv::Rigidbody* engine = nullptr;
};

TEST_F(RailDrive, ThrottleMovesTheTrainTheBrakeStopsItAndReverseBacksSlowly) {
    const float start = EngineZ();
    throttle->SetValue(1);
    h.Seconds(15);
    // At full throttle 15 s must bring the train past half of its top speed of 80, but never over
    // it.
    EXPECT_GT(train->m_fTrainSpeed, 40.f);
    EXPECT_LE(train->m_fTrainSpeed, 80.f);
    EXPECT_GT(EngineZ(), start + 50);

    brake->UseBreak();
    int frames = 0;
    // Watches the body's real velocity rather than the displayed speed. The limit of 30 s, 1800
    // frames, ends the loop even if the train never stops, and the check below then fails.
    while (glm::length(train->_WheelRigidBodys[0]->velocity()) > 0.05f && frames < 60 * 30) {
        h.Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 60 * 15) << "the brake should stop the train within 15 s";
    EXPECT_EQ(train->m_fTrainSpeed, 0.f);
    brake->PostBreak();

    // No SetValue is needed for backing up, as this press moves the slider to its maximum itself.
    reverse->UseBreak();  // the slider opens, the brake holds while the finger is down
    h.Frames(1);
    reverse->PostBreak();
    const float stopped = EngineZ();
    float fastest = 0;
    // Samples the speed on each of 1200 frames, since a peak lasting a single frame would be
    // missed by a check at the end.
    for (int i = 0; i < 60 * 20; ++i) {
        h.Frames(1);
        fastest = std::max(fastest, train->m_fTrainSpeed);
    }
    EXPECT_TRUE(LevelEnabler::ReverseDone);
    EXPECT_LT(EngineZ(), stopped - 5);  // backing up the line
    EXPECT_GT(fastest, 0.f);
    // Backing never reads above 5, not even for a frame: wheels that slipped
    // while pulling must not carry this light train on to 6.
    EXPECT_LE(fastest, 5.f);
    EXPECT_LE(train->m_fTrainSpeed, 5.f);
}

TEST_F(RailDrive, HalfThrottleCapsTheSpeedAtHalfTheTopSpeed) {
    throttle->SetValue(0.5f);
    // Long enough to settle at the cap: 0.5 of 80 is 40, and the window of 36 to 42 allows for
    // small swings around it.
    h.Seconds(60);
    EXPECT_GE(train->m_fTrainSpeed, 36.f);
    EXPECT_LE(train->m_fTrainSpeed, 42.f);
}

}  // namespace
}  // namespace kovalane::testing
