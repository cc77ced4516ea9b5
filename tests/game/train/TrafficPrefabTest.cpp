/*
 * Loads the traffic prefabs into a world with one empty scene and checks what other code relies
 * on: tags, solid colliders, where the driving component sits, and that the bodies move with it.
 * The fixture copies the prefab folder into a temporary content directory, and the harness reads
 * from there. The driving tests build their route in code, set a trigger volume with a recording
 * probe on it, let simulated time pass and compare end positions and entries.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DriveFixture.h"
#include "engine/path/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "game/train/AIWayPointMovement.h"
#include "game/train/TrainAIEnableOnTrigger.h"

namespace kovalane::testing {
namespace {

/// A volume on the line that counts who drives into it.
class CrossingProbe : public kv::Component {
public:
    std::vector<std::string> entered;
    // Duplicates are kept, so a train with several boxes may be listed more than once; the tests
    // ask just whether the list is empty. An other that no longer resolves is skipped.
    void OnTriggerEnter(const kv::TriggerEvent& e) override {
        if (kv::GameObject* o = e.other.get()) entered.push_back(o->name());
    }
};

// The initialiser runs during static initialisation, so the type is registered before a test body
// adds the component.
const bool kCrossingProbeRegistered = [] {
    return kv::RegisterType<CrossingProbe>("CrossingProbe", [](kv::TypeBuilder<CrossingProbe>&) {});
}();

kv::BoxCollider* MakeVolume(EngineHarness& h, const kv::Vec3& at) {
    kv::GameObject* o = h.Make("Volume");
    // The object stays inactive while it is put together, so the box is already a placed trigger
    // of its final size, with its probe beside it, when it goes live.
    o->SetActive(false);
    o->transform().localPosition = at;
    auto* box = o->AddComponent<kv::BoxCollider>();
    box->isTrigger = true;
    box->size = {6, 6, 2};
    o->AddComponent<CrossingProbe>();
    o->SetActive(true);
    return box;
}

namespace fs = std::filesystem;

/// The shipped traffic prefabs beside one empty scene, so nothing of the real
/// game's scene flow runs around them.
class TrafficPrefabs : public ::testing::Test {
protected:
    static std::string WriteContent() {
        const fs::path dir =
            fs::temp_directory_path() / ("kv-traffic-prefabs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        // The copy below creates the last directory of its target but not the parents, so prefabs
        // must exist first.
        fs::create_directories(dir / "prefabs");
        fs::copy(fs::path(KV_CONTENT_DIR) / "prefabs" / "traffic", dir / "prefabs" / "traffic",
                 fs::copy_options::recursive);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the harness opens it.
        std::ofstream(dir / "scenes.json") << R"({"scenes": ["Empty"]})";
        std::ofstream(dir / "scenes" / "Empty.json") << R"({"name": "Empty", "objects": []})";
        return dir.string();
    }
    void SetUp() override { GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up"); }
    void TearDown() override { fs::remove_all(dir); }

    // Must stay above h: members are initialised in declaration order, and the harness needs the
    // content to be there when it is constructed.
    std::string dir = WriteContent();
    EngineHarness h{dir};
};

TEST_F(TrafficPrefabs, TheComputerTrainIsAnObstacleThatItsCrashHandlerCanTraceBack) {
    kv::GameObject* train = kv::InstantiatePrefab("traffic/AITrain");
    ASSERT_NE(train, nullptr);
    ASSERT_NE(train->GetComponent<AIWayPointMovement>(), nullptr);
    const std::vector<kv::BoxCollider*> boxes = train->GetComponentsInChildren<kv::BoxCollider>();
    ASSERT_FALSE(boxes.empty());
    for (kv::BoxCollider* box : boxes) {
        SCOPED_TRACE(box->gameObject().name());
        EXPECT_EQ(box->gameObject().tag(), "Obstacle");
        EXPECT_FALSE(box->isTrigger);
        // The crash handler looks for the train on the obstacle's parent.
        ASSERT_NE(box->transform().parent(), nullptr);
        EXPECT_NE(box->transform().parent()->GetComponent<AIWayPointMovement>(), nullptr);
    }
}

TEST_F(TrafficPrefabs, TheComputerTrainCarriesItsCollidersAlongItsRoute) {
    kv::GameObject* end = h.Make("End");
    end->transform().localPosition = {0, 0, 80};
    kv::GameObject* train = kv::InstantiatePrefab("traffic/AITrain");
    ASSERT_NE(train, nullptr);
    auto* ai = train->GetComponent<AIWayPointMovement>();
    ai->_WayPoints = {&end->transform()};
    ai->mf_Speed = 20;
    CrossingProbe* probe = MakeVolume(h, {0, 1.9f, 40})->GetComponent<CrossingProbe>();

    h.Seconds(1);
    EXPECT_TRUE(probe->entered.empty());  // waits for its start volume
    ai->mb_IsStart = true;
    // 80 units at 20 a second take 4 s, which leaves half a second to spare; the volume at z = 40
    // is reached after about 2 s.
    h.Seconds(4.5);
    EXPECT_EQ(train->transform().position(), kv::Vec3(0, 0, 80));
    EXPECT_FALSE(probe->entered.empty());  // its bodies went through the volume
}

TEST_F(TrafficPrefabs, RoadVehiclesCrossWhenTheirVolumeStartsThem) {
    for (const char* id : {"traffic/Car", "traffic/Bus", "traffic/Lorry"}) {
        SCOPED_TRACE(id);
        kv::GameObject* vehicle = kv::InstantiatePrefab(id);
        ASSERT_NE(vehicle, nullptr);
        auto* mover = vehicle->GetComponent<kv::PathMover>();
        ASSERT_NE(mover, nullptr);
        EXPECT_FALSE(mover->playOnStart);  // they wait for the player
        // 60 units at 30 a second take 2 s, inside the 2.5 s below. Until it is started the
        // vehicle stays at the origin, where it was instantiated, and not on its first point.
        mover->points = {{-30, 0, 0}, {30, 0, 0}};
        mover->speed = 30;
        auto* volume = h.Make("AICarStart")->AddComponent<TrainAIEnableOnTrigger>();
        volume->_CarsAIScript = {mover};
        CrossingProbe* probe = MakeVolume(h, {0, 1, 0})->GetComponent<CrossingProbe>();

        h.Seconds(0.5);
        EXPECT_EQ(vehicle->transform().position(), kv::Vec3(0));
        volume->OnTriggerToEnableAIMovement();
        h.Seconds(2.5);
        EXPECT_EQ(vehicle->transform().position(), kv::Vec3(30, 0, 0));
        EXPECT_FALSE(probe->entered.empty());  // solid enough to be hit on the crossing
        EXPECT_EQ(vehicle->GetComponentsInChildren<kv::BoxCollider>().front()->gameObject().tag(),
                  "Obstacle");
    }
}

}  // namespace
}  // namespace kovalane::testing
