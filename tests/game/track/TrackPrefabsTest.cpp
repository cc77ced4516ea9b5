// The track prefabs as the pattern builder places them: a signal block run
// red and cleared, and a junction that takes a train onto its branch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TrackFixture.h"
#include "engine/core/Value.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefabs.h"
#include "game/track/AITrainSignalHandler.h"
#include "game/track/TrackChangeHandler.h"
#include "game/track/TrainSignalHandler.h"

namespace kovalane::track_testing {
namespace {

namespace fs = std::filesystem;

// An empty one-scene content folder holding the game's real track prefabs,
// one per test process, as tests run side by side.
struct RemovedAtExit {
    // Stays empty until ContentWithTrackPrefabs fills it in, and the destructor then has nothing
    // to remove.
    fs::path dir;
    ~RemovedAtExit() {
        // The error_code overload keeps a failed delete from throwing out of a destructor while
        // the process is ending.
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
};

// Builds the folder afresh on each call and returns its path for the harness. The process id in
// the name keeps parallel test processes apart, while calls within one process share the same
// folder, so a harness must be finished with it before the next call. The static cleanup object
// removes it when the process exits.
std::string ContentWithTrackPrefabs() {
    static RemovedAtExit cleanup;
    const fs::path dir =
        fs::path(KV_BINARY_DIR) / ("track-prefab-content-" + std::to_string(::getpid()));
    cleanup.dir = dir;
    // Clears what an earlier call, or an earlier process with the same id, left behind, so the
    // copies below start from nothing.
    fs::remove_all(dir);
    // Creates the parent folder up front, because the recursive copy of the track prefabs makes
    // its target directory but not missing parents.
    fs::create_directories(dir / "prefabs");
    fs::copy(fs::path(KV_TESTS_DIR) / "support/fixtures/empty-content", dir,
             fs::copy_options::recursive);
    fs::copy(fs::path(KV_CONTENT_DIR) / "prefabs/track", dir / "prefabs/track",
             fs::copy_options::recursive);
    return dir.string();
}

// A failed load is recorded with the loader's message but does not stop the test, and null is
// returned. Callers therefore assert on the result before using it.
kv::GameObject* Place(const char* id) {
    std::string error;
    kv::GameObject* o = kv::InstantiatePrefab(id, nullptr, &error);
    EXPECT_NE(o, nullptr) << error;
    return o;
}

TEST(TrackPrefabs, EveryVolumePrefabCarriesItsKind) {
    EngineHarness h(ContentWithTrackPrefabs());
    for (const auto& entry :
         fs::directory_iterator(fs::path(KV_CONTENT_DIR) / "prefabs/track/volumes")) {
        // The id is the path below the prefab folder without the extension, so a file with the
        // stem Name gives track/volumes/Name.
        const std::string id = "track/volumes/" + entry.path().stem().string();
        SCOPED_TRACE(id);
        kv::GameObject* v = Place(id.c_str());
        ASSERT_NE(v, nullptr);
        // The search covers children too, so a prefab may carry its box below the root.
        kv::BoxCollider* box = v->GetComponentInChildren<kv::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
    }
}

TEST(TrackPrefabs, ASignalBlockRunRedThenClearedByTheOtherTrain) {
    EngineHarness h(ContentWithTrackPrefabs());
    kv::GameObject* block = Place("track/Signal");
    ASSERT_NE(block, nullptr);
    h.Frames(1);
    kv::GameObject* alert = block->FindChild("AlertVolume");
    kv::GameObject* exitVolume = block->FindChild("ExitVolume");
    kv::GameObject* redLamp = block->FindChild("Post/RedLamp");
    kv::GameObject* greenLamp = block->FindChild("Post/GreenLamp");
    auto* signal = alert->GetComponent<TrainSignalHandler>();
    ASSERT_NE(signal, nullptr);
    EXPECT_TRUE(redLamp->activeSelf());
    EXPECT_FALSE(greenLamp->activeSelf());

    kv::GameObject* engineObject = h.Make("Engine");
    auto* engine = engineObject->AddComponent<TrainCollisionHandler>();
    engine->IsEngine = true;
    // Both events are made by hand, and they point in opposite directions: here the engine's
    // handler receives the volume as the other object, while further down the clearing volume's
    // handler receives the train.
    kv::TriggerEvent atAlert;
    atAlert.other = alert;
    atAlert.collider = alert->GetComponent<kv::BoxCollider>();
    engine->OnTriggerEnter(atAlert);
    EXPECT_EQ(signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);
    EXPECT_FALSE(alert->GetComponent<kv::BoxCollider>()->enabled());
    EXPECT_TRUE(block->FindChild("Post/RedGlow")->activeSelf());

    kv::GameObject* other = h.Make("AITrain");
    other->setTag("Obstacle");
    kv::TriggerEvent atClearing;
    atClearing.other = other;
    block->FindChild("ClearingVolume")
        ->GetComponent<AITrainSignalHandler>()
        ->OnTriggerEnter(atClearing);
    EXPECT_EQ(signal->mCurrentSignal, e_TRAIN_SIGNAL::Green);
    EXPECT_TRUE(greenLamp->activeSelf());
    EXPECT_FALSE(exitVolume->GetComponent<kv::BoxCollider>()->enabled());
    EXPECT_EQ(block->FindChild("Post/Shutter")->parent(), block->FindChild("Post"));
}

TEST(TrackPrefabs, AJunctionTakesATrainOntoItsBranchWhenThrown) {
    // Each pass builds a new harness and a new junction, so the thrown points of one pass cannot
    // reach the other.
    for (bool thrown : {false, true}) {
        SCOPED_TRACE(thrown ? "thrown" : "default");
        EngineHarness h(ContentWithTrackPrefabs());
        std::string error;
        std::vector<std::string> errors;
        ASSERT_TRUE(h.Make("Stem")->AddComponent<kv::RailTrack>()->SetLayout(
            kv::Value::ParseJson(
                R"({"start":[0,0,0],"heading":0,"pieces":[{"kind":"straight","length":100}]})",
                &error),
            &errors));
        kv::GameObject* j = Place("track/Junction");
        ASSERT_NE(j, nullptr);
        // The stem runs 100 m along z from the origin, so this puts the junction exactly at its
        // end. The car starts at z 80, 20 m short of it.
        j->transform().localPosition = kv::Vec3(0, 0, 100);
        h.Frames(1);
        // The arrow for a left swipe is lit.
        EXPECT_TRUE(
            j->FindChild("StartVolume/Board/Arrow_1")->GetComponent<kv::MeshRenderer>()->enabled());
        EXPECT_FALSE(
            j->FindChild("StartVolume/Board/Arrow_2")->GetComponent<kv::MeshRenderer>()->enabled());
        // The points are thrown before the car exists, so they are set well before it reaches
        // them.
        if (thrown) j->GetComponent<TrackChangeHandler>()->OnChangeTrackClick();

        kv::GameObject* car = h.Make("Car");
        car->transform().localPosition = kv::Vec3(0, 0, 80);
        auto* body = car->AddComponent<kv::Rigidbody>();
        // Without drag the car keeps its 15 m/s, which the distance worked out below depends on.
        body->drag = 0;
        car->AddComponent<kv::RailWheel>()->radius = 0;
        h.Frames(2);
        body->setVelocity(kv::Vec3(0, 0, 15));
        h.Seconds(6);  // about 90 m: 70 m past the points
        const kv::Vec3 p = car->transform().position();
        EXPECT_TRUE(car->GetComponent<kv::RailWheel>()->IsOnRail());
        // The branch leads left, towards negative x. A thrown junction must take the car more than
        // 2 m to that side, while the default route keeps it within 5 cm of the stem's line.
        if (thrown)
            EXPECT_LT(p.x, -2.f);
        else
            EXPECT_NEAR(p.x, 0.f, 0.05f);
    }
}

}  // namespace
}  // namespace kovalane::track_testing
