/*
 * Runs a whole scene written as JSON, with prefabs, field values and references given by name or
 * path, to check that it loads and moves as written. The fixture writes that scene and a copy of
 * the traffic prefabs to a temporary content directory before the harness starts on it. The test
 * fires both start volumes by calling their method directly, while the bird glides without a start
 * call, and then compares positions with speed times time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DriveFixture.h"
#include "engine/path/PathMover.h"
#include "engine/scene/Transform.h"
#include "game/train/AIWayPointMovement.h"
#include "game/train/PathHandler.h"
#include "game/train/TrainAIEnableOnTrigger.h"

namespace kovalane::testing {
namespace {

namespace fs = std::filesystem;

// A level designer's view: traffic written in a scene file by field names,
// with the shipped prefabs, must load and run as it reads.
constexpr const char* kScene = R"({
  "name": "Crossing",
  "objects": [
    {"name": "Route", "children": [
      {"name": "WP0", "position": [0, 0, 0], "components": [{"type": "PointHandler"}]},
      {"name": "WP1", "position": [0, 0, 30], "components": [{"type": "PointHandler"}]}]},
    {"prefab": "traffic/AITrain", "name": "Goods",
     "fields": {":AIWayPointMovement": {"_WayPoints": ["Route/WP0", "Route/WP1"], "mf_Speed": 10}}},
    {"prefab": "traffic/Car", "name": "RedCar",
     "fields": {":PathMover": {"points": [[-20, 0, 50], [20, 0, 50]], "speed": 10}}},
    {"name": "TrainStart", "components": [{"type": "TrainAIEnableOnTrigger", "_TrainAIScript": "Goods"}]},
    {"name": "CarStart", "components": [{"type": "TrainAIEnableOnTrigger", "_CarsAIScript": ["RedCar"]}]},
    {"name": "Bird"},
    {"name": "BirdPath", "components": [{"type": "PathHandler", "transformObject": "Bird", "mSpeed": 2,
      "path": ["Route/WP1", "Route/WP0"], "_pathEvent": "LOOP"}]}
  ]
})";

class TrafficScene : public ::testing::Test {
protected:
    static std::string WriteContent() {
        const fs::path dir =
            fs::temp_directory_path() / ("kv-traffic-scene-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        fs::copy(fs::path(KV_CONTENT_DIR) / "prefabs" / "traffic", dir / "prefabs" / "traffic",
                 fs::copy_options::recursive);
        std::ofstream(dir / "scenes.json") << R"({"scenes": ["Crossing"]})";
        std::ofstream(dir / "scenes" / "Crossing.json") << kScene;
        return dir.string();
    }
    void SetUp() override { GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up"); }
    void TearDown() override { fs::remove_all(dir); }

    // Declared before h so that the scene file exists when the harness constructor runs.
    std::string dir = WriteContent();
    EngineHarness h{dir};
};

TEST_F(TrafficScene, TrafficWrittenInASceneRunsFromItsVolumes) {
    kv::GameObject* train = h.world().FindByName("Goods");
    kv::GameObject* car = h.world().FindByName("RedCar");
    kv::GameObject* bird = h.world().FindByName("Bird");
    ASSERT_TRUE(train && car && bird);
    auto* ai = train->GetComponent<AIWayPointMovement>();
    // Two entries show that both path strings in the prefab's field override reached the route
    // list. The train still waits, as no volume has fired.
    ASSERT_EQ(ai->_WayPoints.size(), 2u);
    EXPECT_FALSE(ai->mb_IsStart);

    h.world()
        .FindByName("TrainStart")
        ->GetComponent<TrainAIEnableOnTrigger>()
        ->OnTriggerToEnableAIMovement();
    h.world()
        .FindByName("CarStart")
        ->GetComponent<TrainAIEnableOnTrigger>()
        ->OnTriggerToEnableAIMovement();
    // After 1 s the train has gone 10 units from z = 0 and the car 10 units from x = -20. The
    // bird's mSpeed of 2 is seconds for a pass, so it is midway between z = 30 and z = 0.
    h.Seconds(1);
    EXPECT_NEAR(train->transform().position().z, 10.f, 0.2f);
    EXPECT_NEAR(car->transform().position().x, -10.f, 0.2f);
    EXPECT_NEAR(bird->transform().position().z, 15.f, 1.f);  // half way back along its loop

    // That makes 5 s in total: the train's 30 units take 3 s and the car's 40 units take 4 s, so
    // both rest exactly on their last points.
    h.Seconds(4);
    EXPECT_EQ(train->transform().position(), kv::Vec3(0, 0, 30));
    EXPECT_EQ(car->transform().position(), kv::Vec3(20, 0, 50));
}

}  // namespace
}  // namespace kovalane::testing
