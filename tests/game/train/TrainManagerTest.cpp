/*
 * Checks how the train spawner turns the selected train index into a ready player train. The
 * fixture lays out what the spawner is given: a start transform, an inactive run controller and a
 * disabled camera rig. Spawn sets the global index and then creates the spawner; after a frame the
 * tests look at the new train and at the references and switches set on the controller and the
 * camera.
 */
#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/train/TrainManager.h"

namespace kovalane::testing {
namespace {

const std::string kContent = std::string(KV_TESTS_DIR) + "/game/train/fixtures/content";

// A spawner scene as the gameplay scenes hold it: the run controller asleep,
// the camera rig switched off, a start point and two train templates.
class Spawning : public ::testing::Test {
protected:
    void SetUp() override {
        kv::GameObject* start = h.Make("StartPoint");
        // Position and heading differ from the defaults, so a train left at the origin or
        // unrotated would show.
        start->transform().setPosition(kv::Vec3(5, 1, 40));
        start->transform().setEulerAngles(kv::Vec3(0, 90, 0));
        kv::GameObject* gmObject = h.Make("GamePlayManager");
        // Switched off before the component is added, so the controller is asleep from the
        // beginning and finding it active later is a real change.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GamePlayManager>();
        kv::GameObject* rigObject = h.Make("Camera");
        rig = rigObject->AddComponent<CameraSmoothFollowWithRotation>();
        rig->setEnabled(false);
        startPoint = &start->transform();
    }
    TrainManager* Spawn(int chosen) {
        // Must be set before the spawner exists, because the spawner takes its choice from this
        // global.
        GlobalVariables::i_CurrentTrainSelected = chosen;
        return Make<TrainManager>(h, "TrainManager", [&](TrainManager& m) {
            m._DiffTrains = {"trains/Mini_0", "trains/Mini_1"};
            m._trainPos = startPoint;
            m._GamePlayManager = gm;
            m._smoothFollow = rig;
        });
    }
    EngineHarness h{kContent};
    GamePlayManager* gm = nullptr;
    CameraSmoothFollowWithRotation* rig = nullptr;
    kv::Transform* startPoint = nullptr;
};

TEST_F(Spawning, TheChosenTrainStandsAtTheStartAndIsWiredUp) {
    TrainManager* spawner = Spawn(1);
    h.Frames(1);
    kv::GameObject* train = spawner->_CurrentTrainObject.get();
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->name(), "Player-1");
    EXPECT_EQ(train->tag(), "TrainDriver");
    EXPECT_EQ(train->transform().position(), kv::Vec3(5, 1, 40));
    EXPECT_NEAR(train->transform().eulerAngles().y, 90.f, 1e-3);

    auto* movement = train->GetComponent<TrainMovementScript>();
    ASSERT_NE(movement, nullptr);
    // This value tells the templates apart: 6001 comes with train 1 and 6000 with train 0.
    EXPECT_EQ(movement->_iConstantForMoveVelocity, 6001);
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(gm->gameObject().activeSelf());
    EXPECT_EQ(gm->_trainMovementScript.get(), movement);
    EXPECT_TRUE(rig->enabled());
    ASSERT_EQ(rig->cameraPositions.size(), 6u);
    EXPECT_EQ(rig->cameraPositions[4].get(), &train->FindChild("StationLeft")->transform());
}

// A profile can name a train the scene has no template for (an old save, a
// tampered file): the run still gets a train, train 0, and says so once.
class SpawningUnknownTrain : public Spawning, public ::testing::WithParamInterface<int> {};

TEST_P(SpawningUnknownTrain, SpawnsTrainZeroWithOneLogLine) {
    // Taken before the spawner is made, so the line is counted whichever step logs it.
    const std::size_t mark = kv::Log::TotalLines();
    TrainManager* spawner = Spawn(GetParam());
    h.Frames(1);
    kv::GameObject* train = spawner->_CurrentTrainObject.get();
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->name(), "Player-0");
    EXPECT_EQ(train->GetComponent<TrainMovementScript>()->_iConstantForMoveVelocity, 6000);
    EXPECT_EQ(gm->_trainMovementScript.get(), train->GetComponent<TrainMovementScript>());
    EXPECT_EQ(LogCountSince(mark, "has no template; spawning train 0"), 1);
}

// The list holds indices 0 and 1: 2 is the first one past the end, 7 is far past it and -1 lies
// below it.
INSTANTIATE_TEST_SUITE_P(OutsideTheList, SpawningUnknownTrain, ::testing::Values(2, 7, -1));

TEST_F(Spawning, TrainZeroIsNamedPlayerZero) {
    TrainManager* spawner = Spawn(0);
    h.Frames(1);
    EXPECT_EQ(spawner->_CurrentTrainObject->name(), "Player-0");
}

}  // namespace
}  // namespace kovalane::testing
