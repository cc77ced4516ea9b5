// A station zone on real rails: physics delivers the engine's entry and exit,
// and the train's own station check reads and clears the handler's flag.

#include <gtest/gtest.h>

#include <string>

#include "TrackFixture.h"
#include "engine/core/Value.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane::track_testing {
namespace {

// A straight line with a 20 m station zone at z 100..120, and a train whose
// engine carries the trigger handler the train's station check reads.
struct StationLine {
    EngineHarness h;
    GamePlayManager* gm = nullptr;
    TrainCollisionHandler* handler = nullptr;
    TrainMovementScript* train = nullptr;
    kv::BoxCollider* zone = nullptr;
    std::vector<kv::Rigidbody*> bodies;

    explicit StationLine(float engineZ) {
        std::string error;
        std::vector<std::string> errors;
        EXPECT_TRUE(h.Make("Line")->AddComponent<kv::RailTrack>()->SetLayout(
            kv::Value::ParseJson(
                R"({"start":[0,0,0],"heading":0,"pieces":[{"kind":"straight","length":1000}]})",
                &error),
            &errors));
        kv::GameObject* z = h.Make("StationZone");
        z->transform().localPosition = kv::Vec3(0, 1, 110);
        zone = z->AddComponent<kv::BoxCollider>();
        zone->isTrigger = true;
        zone->size = kv::Vec3(6, 4, 20);
        z->AddComponent<TriggerPropertiesForTrain>()->mTriggerState = eTRIGGER_STATE::StationStop;

        gm = Make<GamePlayManager>(h, "GamePlayManager");
        kv::GameObject* root = h.Make("Player-0");
        root->SetActive(false);
        auto body = [&](const std::string& name, float z) {
            kv::GameObject* o = h.Make(name, root);
            o->transform().localPosition = kv::Vec3(0, 0, z);
            auto* b = o->AddComponent<kv::Rigidbody>();
            b->drag = 0;
            o->AddComponent<kv::RailWheel>()->radius = 0;
            bodies.push_back(b);
            return o;
        };
        kv::GameObject* engine = body("Engine", engineZ);
        engine->AddComponent<kv::BoxCollider>()->size = kv::Vec3(2, 2, 4);
        handler = engine->AddComponent<TrainCollisionHandler>();
        handler->IsEngine = true;
        body("Wheel_0", engineZ - 3);
        train = root->AddComponent<TrainMovementScript>();
        train->_EngineRigidBody = bodies[0];
        train->_WheelRigidBodys.emplace_back(bodies[1]);
        train->_scrEngineColliderScript = handler;
        root->SetActive(true);
        gm->_trainMovementScript = train;
        GlobalVariables::SetRunState(eGAME_STATE::InitialDelay, "test set-up");
        h.Frames(3);  // on the rails
    }
    void Coast(float metresPerSecond) {
        for (kv::Rigidbody* b : bodies) b->setVelocity(kv::Vec3(0, 0, metresPerSecond));
    }
};

TEST(StationZone, ATrainAtRestInTheZoneHasItsStopTakenByTheTrain) {
    StationLine s(110);
    // The fly-by is still on: the engine is in the zone, the train does not stop yet.
    EXPECT_TRUE(s.handler->mb_IsStationTriggered);
    EXPECT_EQ(s.handler->_cCollider.get(), s.zone);
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    s.h.Frames(2);
    // The train read the flag by name, cleared it and spent the zone.
    EXPECT_FALSE(s.handler->mb_IsStationTriggered);
    EXPECT_FALSE(s.zone->enabled());
}

TEST(StationZone, DrivingThroughShutsTheZoneUntilTheCrashRecoveryOpensIt) {
    StationLine s(80);
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    s.Coast(15);
    s.h.Seconds(1.8);  // the engine is inside, still running
    EXPECT_TRUE(s.handler->mb_IsStationTriggered);
    s.h.Seconds(2.5);  // and out beyond it
    EXPECT_FALSE(s.handler->mb_IsStationTriggered);
    EXPECT_FALSE(s.zone->enabled());
    EXPECT_EQ(TrainCollisionHandler::finalStopCol.get(), s.zone);

    // Backing into the spent zone arms nothing.
    s.Coast(-15);
    s.h.Seconds(2);
    EXPECT_FALSE(s.handler->mb_IsStationTriggered);

    // The recovery re-opens it under the standing train: a fresh entry.
    s.Coast(0);
    s.h.Frames(2);
    ASSERT_EQ(TrainCollisionHandler::mee(), s.handler);
    GlobalVariables::mGameState =
        eGAME_STATE::Station;  // held, so the train does not take the stop yet
    TrainCollisionHandler::mee()->EnableCollider();
    s.h.Frames(2);
    EXPECT_TRUE(s.zone->enabled());
    EXPECT_TRUE(s.handler->mb_IsStationTriggered);
}

}  // namespace
}  // namespace kovalane::track_testing
