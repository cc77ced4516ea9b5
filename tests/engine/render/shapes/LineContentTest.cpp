// The first line and the seven trains as the game loads them: every train
// template has what the driving code looks for, rolls on the line, reaches
// its top speed in a believable time when driven as the game drives it, and
// the whole scene stays inside the triangle budget from every fly-by view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/RailTrack.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/Renderer.h"
#include "engine/render/internal/ShapeBuilder.h"
#include "engine/render/internal/TrackMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/internal/UiSystem.h"
#include "support/EngineHarness.h"

namespace kvtest {
namespace {

constexpr int kTrains = 7;

class LineContentTest : public ::testing::Test {
protected:
    LineContentTest() : harness(KV_CONTENT_DIR) {}

    void LoadLine() {
        std::string error;
        ASSERT_TRUE(harness.engine().StartScene("FreeMode-Unlimited", &error)) << error;
        harness.Frames(2);
        ASSERT_NE(harness.world().FindByPath("LeadIn/Track"), nullptr);
    }

    kv::GameObject* Spawn(int n) {
        std::string error;
        kv::GameObject* t =
            kv::InstantiatePrefab("trains/Train_" + std::to_string(n), nullptr, &error);
        EXPECT_NE(t, nullptr) << error;
        return t;
    }

    kv::testing::EngineHarness harness;
};

TEST_F(LineContentTest, EveryTrainCarriesBodiesWheelsDoorsAndCameraAnchors) {
    for (int n = 0; n < kTrains; ++n) {
        SCOPED_TRACE("Train_" + std::to_string(n));
        kv::GameObject* t = Spawn(n);
        ASSERT_NE(t, nullptr);
        kv::GameObject* engine = t->FindChild("Engine");
        ASSERT_NE(engine, nullptr);
        ASSERT_NE(engine->GetComponent<kv::Rigidbody>(), nullptr);
        ASSERT_NE(engine->GetComponent<kv::RailWheel>(), nullptr);
        EXPECT_EQ(engine->GetComponent<kv::RailWheel>()->radius, 0.f);
        for (int k = 0; k < 6; ++k)
            EXPECT_NE(engine->FindChild("Cam_" + std::to_string(k)), nullptr) << k;
        int rolling = 0, carried = 0, leaves = 0, left = 0, wheelSets = 0;
        for (kv::RailWheel* w : t->GetComponentsInChildren<kv::RailWheel>(true))
            (w->radius > 0 ? rolling : carried)++;
        for (kv::ShapeBuilder* s : t->GetComponentsInChildren<kv::ShapeBuilder>(true)) {
            if (s->shape == kv::ShapeKind::WheelSet) ++wheelSets;
            if (s->shape != kv::ShapeKind::DoorLeaf) continue;
            ++leaves;
            if (s->gameObject().name().rfind("Door_L", 0) == 0) ++left;
        }
        EXPECT_GE(rolling, 4);
        EXPECT_GE(carried, 3);  // engine and at least two more bodies
        EXPECT_GE(wheelSets, 8);
        EXPECT_GT(leaves, 0);
        EXPECT_EQ(leaves % 4, 0);  // a door is two leaves on each side
        EXPECT_EQ(left * 2, leaves);
        // The whole train, every part counted: a small share of a frame's budget.
        long long triangles = 0;
        for (kv::MeshRenderer* r : t->GetComponentsInChildren<kv::MeshRenderer>(true))
            if (const kv::MeshData* m = kv::MeshLibrary::Get(r->ResolveMesh()))
                triangles += (long long)m->TriangleCount();
        EXPECT_GT(triangles, 1000);
        EXPECT_LT(triangles, 12000);
        std::printf("Train_%d: %lld triangles\n", n, triangles);
        harness.world().Destroy(t);
        harness.Frames(1);
    }
}

// The game's forward drive, frame by frame: smoothed torque per wheel toward
// throttle x torque scale, applied only below the speed cap.
struct Tuning {
    int train;
    float torque;
    float maxSpeed;
};

const Tuning kTuning[] = {{0, 22000, 76}, {1, 56000, 88}, {2, 66000, 66}, {3, 46000, 70},
                          {4, 52000, 90}, {5, 20000, 62}, {6, 34000, 68}};

int Units(const kv::Rigidbody* b) {
    const kv::Vec3 v = b->velocity();
    return static_cast<int>(glm::dot(v, v)) / 5;
}

TEST_F(LineContentTest, EveryTrainRollsOnTheLineAndReachesItsTopSpeedInTenToThirtySeconds) {
    LoadLine();
    // The endless line is laid pattern by pattern ahead of the player's train,
    // with hills and curves; the run-up wants a level straight of its own, far
    // from the patterns.
    kv::GameObject* straight = harness.world().CreateObject("TestStraight");
    straight->transform().localPosition = kv::Vec3(-3000, 0.8f, 0);
    auto* rails = straight->AddComponent<kv::RailTrack>();
    kv::RailPiece piece;
    piece.length = 1400;
    rails->pieces = {piece};
    rails->Rebuild();
    for (const Tuning& tune : kTuning) {
        SCOPED_TRACE("Train_" + std::to_string(tune.train));
        kv::GameObject* t = Spawn(tune.train);
        ASSERT_NE(t, nullptr);
        t->transform().localPosition = kv::Vec3(-3000, 0.8f, 150);
        std::vector<kv::Rigidbody*> wheels;
        for (kv::RailWheel* w : t->GetComponentsInChildren<kv::RailWheel>())
            if (w->radius > 0) wheels.push_back(w->gameObject().GetComponent<kv::Rigidbody>());
        ASSERT_FALSE(wheels.empty());
        // The game's wheel script sets the wheels' drag by the run's state, and this
        // scene has no run going; the drive below plays the driving state, where
        // the wheels roll free, so only the bodies themselves stay switched on.
        for (kv::Rigidbody* w : wheels)
            for (const auto& c : w->gameObject().components())
                if (!dynamic_cast<kv::Rigidbody*>(c.get()) &&
                    !dynamic_cast<kv::RailWheel*>(c.get()))
                    c->setEnabled(false);
        harness.Frames(3);
        for (kv::RailWheel* w : t->GetComponentsInChildren<kv::RailWheel>())
            ASSERT_TRUE(w->IsOnRail()) << w->gameObject().Path();

        float move = 0;
        int top = 0;
        double at = 0;
        const double dt = 1.0 / 60.0;
        for (int frame = 0; frame < 60 * 45; ++frame) {
            const int units = Units(wheels[0]);
            for (kv::Rigidbody* w : wheels) {
                const float rate = units > 40 ? 0.0001f : (units < 5 ? 0.009f : 0.001f);
                move += (tune.torque - move) * std::clamp(rate * float(dt), 0.f, 1.f);
                if (move <= 0) move = 0.1f;
                if (units < tune.maxSpeed) w->AddRelativeTorque(kv::Vec3(move, 0, 0));
            }
            harness.Frames(1);
            const int now = Units(wheels[0]);
            if (now > top) {
                top = now;
                at = (frame + 1) * dt;
            }
        }
        EXPECT_GE(top, 60);
        EXPECT_LE(top, 92);
        EXPECT_GE(at, 10.0);
        EXPECT_LE(at, 30.0);
        RecordProperty("train_" + std::to_string(tune.train),
                       std::to_string(top) + " units at " + std::to_string(at) + " s");
        std::printf("Train_%d: top %d units after %.1f s\n", tune.train, top, at);
        harness.world().Destroy(t);
        harness.Frames(1);
    }
}

TEST_F(LineContentTest, TheLineIsDrawnFromItsPiecesAndStaysInsideTheTriangleBudget) {
    LoadLine();
    const std::vector<kv::TrackMesh*> tracks = harness.world().FindObjectsOfType<kv::TrackMesh>();
    EXPECT_GE(tracks.size(), 10u);  // the lead-in and at least one track per pattern
    for (kv::TrackMesh* mesh : tracks)
        EXPECT_GT(mesh->chunkCount(), 0) << mesh->gameObject().Path();
    kv::GameObject* t = Spawn(1);  // the longest train
    ASSERT_NE(t, nullptr);
    t->transform().localPosition = harness.world().FindByPath("StartPoint")->transform().position();
    harness.Frames(2);
    kv::GameObject* cam = harness.world().FindByPath("Main Camera");
    ASSERT_NE(cam, nullptr);
    kv::Renderer renderer;
    for (const char* view : {"Pos1", "Pos2", "Pos3", "LevelFailedCameraView"}) {
        kv::GameObject* p = harness.world().FindByPath(view);
        ASSERT_NE(p, nullptr) << view;
        cam->transform().localPosition = p->transform().position();
        cam->transform().localRotation = p->transform().rotation();
        renderer.Prepare(harness.world(), 1280, 800, nullptr);
        EXPECT_LT(renderer.stats().triangles, 50000) << view;
        EXPECT_GT(renderer.stats().triangles, 3000) << view;  // it does draw the scene
        std::printf("%s: %lld triangles, %d objects\n", view, renderer.stats().triangles,
                    renderer.stats().visibleObjects);
    }
}

TEST_F(LineContentTest, TheHudHasEveryObjectTheRunLooksUpAndFingerSizedTargetsClearOfTheEdges) {
    LoadLine();
    kv::World& w = harness.world();
    for (const char* name : {"Accelerometer",
                             "DirectionChangeSlider",
                             "WarningText",
                             "SpeedText",
                             "MaxSpeedText",
                             "Sound",
                             "RateText",
                             "ShareText",
                             "GamePlayUICanvas",
                             "KM-Dist",
                             "LF_Coins",
                             "LF_Distance",
                             "LF_TotalCoins",
                             "LF_Title",
                             "CrashResetAlert",
                             "AllStopsText",
                             "LevelData",
                             "Pos1",
                             "Pos2",
                             "Pos3",
                             "LevelFailedCameraView",
                             "Halt",
                             "Horn",
                             "TrainManager",
                             "LevelEnabler",
                             "SoundController"})
        EXPECT_NE(w.FindByPath(name), nullptr) << name;
    // The spawner has put the chosen train (number 0 on a fresh profile) at the
    // platform and switched the run controller on.
    ASSERT_NE(w.FindByPath("GamePlayManager"), nullptr);
    EXPECT_TRUE(w.FindByPath("GamePlayManager")->activeSelf());
    kv::GameObject* player = w.FindByPath("Player-0");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(glm::length(player->transform().position() -
                            w.FindByPath("StartPoint")->transform().position()),
                0.f, 0.5f);
    const char* popups[] = {"LevelComplete", "LevelFailed", "LevelCrashed", "PausePopUp",
                            "ExitCanvas",    "RateCanvas",  "ShareCanvas",  "TutorialComplete"};
    for (const char* name : popups) {
        kv::GameObject* p = w.FindByPath(name);
        ASSERT_NE(p, nullptr) << name;
        ASSERT_NE(p->GetComponent<kv::Canvas>(), nullptr) << name;
        EXPECT_FALSE(p->GetComponent<kv::Canvas>()->enabled()) << name;
        p->GetComponent<kv::Canvas>()->setEnabled(true);  // to measure their buttons too
    }
    kv::UiSystem& ui = harness.engine().ui();
    ui.Layout(1280, 800);
    int measured = 0;
    auto check = [&](kv::GameObject& o) {
        kv::Vec4 r;
        ASSERT_TRUE(ui.WindowRect(o, &r)) << o.Path();
        EXPECT_GE(r.z, 64.f) << o.Path();
        EXPECT_GE(r.w, 64.f) << o.Path();
        EXPECT_GE(r.x, 24.f) << o.Path();
        EXPECT_GE(r.y, 24.f) << o.Path();
        EXPECT_LE(r.x + r.z, 1280.f - 24.f) << o.Path();
        EXPECT_LE(r.y + r.w, 800.f - 24.f) << o.Path();
        ++measured;
    };
    for (kv::Button* b : w.FindObjectsOfType<kv::Button>()) check(b->gameObject());
    check(*w.FindByPath("GamePlayUICanvas/Reverse"));  // a hold button without a command
    for (kv::Slider* s : w.FindObjectsOfType<kv::Slider>()) {
        check(s->gameObject());
        if (kv::GameObject* handle = s->handleRect.get()) check(*handle);
    }
    EXPECT_GE(measured, 20);
}

}  // namespace
}  // namespace kvtest
