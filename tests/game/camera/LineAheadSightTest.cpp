// Every train driven on the autopilot down the endless line's patterns in
// order (stations, a junction, a tunnel, a bridge, a curve...), with the view
// switched between the follow view and the driver's view every two seconds.
// Each time a view has settled, the frame the renderer would draw is probed
// with a ray from the camera to the line 40 m ahead of the train's nose: that
// point must be in the picture, and the first front face the ray meets must
// be the line itself (rails, sleepers, ballast), never one of the train's own
// meshes, a bridge deck or a roof over the line. The follow view's axis, the
// middle of the picture, must not meet the train either.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/Renderer.h"
#include "engine/render/internal/TrackMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/assembly/PatternManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/race/TrainMultiPlayerManager.h"
#include "game/run/GamePlayManager.h"
#include "game/train/TrainMovementScript.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

enum class Owner { Nothing, Line, Train, Other };

struct Hit {
    float distance = std::numeric_limits<float>::infinity();
    Owner owner = Owner::Nothing;
    std::string name;
};

// The nearest front face a ray meets among one mesh's triangles in the world.
float RayMesh(const kv::MeshData& m, const kv::Mat4& model, const kv::Vec3& o, const kv::Vec3& d) {
    float best = std::numeric_limits<float>::infinity();
    const kv::Vec3 c(model * kv::Vec4(m.boundsCenter, 1));
    const float scale = std::max({glm::length(kv::Vec3(model[0])), glm::length(kv::Vec3(model[1])),
                                  glm::length(kv::Vec3(model[2]))});
    const float r = m.boundsRadius * scale;
    const kv::Vec3 oc = c - o;
    const float along = glm::dot(oc, d);
    if (glm::dot(oc, oc) - along * along > r * r) return best;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const kv::Vec3 a(model * kv::Vec4(m.vertices[m.indices[i]].position, 1));
        const kv::Vec3 b(model * kv::Vec4(m.vertices[m.indices[i + 1]].position, 1));
        const kv::Vec3 e(model * kv::Vec4(m.vertices[m.indices[i + 2]].position, 1));
        // Counter-clockwise seen from outside, in a world with x right, y up
        // and z ahead: this cross product points into the mesh.
        const kv::Vec3 inward = glm::cross(b - a, e - a);
        if (glm::dot(inward, d) <= 0) continue;  // a back face: culled, as the renderer does
        const kv::Vec3 p = glm::cross(d, e - a);
        const float det = glm::dot(b - a, p);
        if (std::abs(det) < 1e-12f) continue;
        const kv::Vec3 s = o - a;
        const float u = glm::dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const kv::Vec3 q = glm::cross(s, b - a);
        const float v = glm::dot(d, q) / det;
        if (v < 0 || u + v > 1) continue;
        const float t = glm::dot(e - a, q) / det;
        if (t > 0.05f && t < best) best = t;
    }
    return best;
}

Owner OwnerOf(const kv::GameObject* o, const kv::GameObject* train) {
    for (const kv::GameObject* p = o; p; p = p->parent()) {
        if (p == train) return Owner::Train;
        if (p->GetComponent<kv::TrackMesh>()) return Owner::Line;
    }
    return Owner::Other;
}

class LineAhead : public ::testing::TestWithParam<int> {
protected:
    LineAhead() : h(KV_CONTENT_DIR) {}

    // What the camera's axis meets first in the frame the renderer prepares.
    Hit Probe(kv::Camera* camera, const kv::Vec3& d, const kv::GameObject* train) {
        renderer.Prepare(h.world(), 1280, 800, nullptr);
        const kv::RenderFrame& f = renderer.frame();
        const kv::Vec3 o = camera->transform().position();
        Hit best;
        const kv::Mat4* bestModel = nullptr;
        for (const kv::CameraPass& pass : f.passes) {
            if (glm::length(pass.position - o) > 1e-3f) continue;
            for (std::uint32_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
                const kv::DrawBatch& batch = f.batches[b];
                const kv::MeshData* mesh = kv::MeshLibrary::Get(batch.mesh);
                if (!mesh) continue;
                for (std::uint32_t i = 0; i < batch.instanceCount; ++i) {
                    const kv::Mat4& model = f.instances[batch.firstInstance + i].model;
                    const float t = RayMesh(*mesh, model, o, d);
                    if (t < best.distance) {
                        best.distance = t;
                        bestModel = &model;
                    }
                }
            }
        }
        if (!bestModel) return best;
        for (kv::MeshRenderer* r : h.world().FindObjectsOfType<kv::MeshRenderer>())
            if (r->transform().localToWorld() == *bestModel) {
                best.owner = OwnerOf(&r->gameObject(), train);
                best.name = r->gameObject().name();
                if (best.owner != Owner::Other) break;
            }
        return best;
    }

    // This train on the endless line on the autopilot, every pattern in turn.
    PatternManager* DriveTheLine() {
        kv::Random::Shared().Seed(11);
        GlobalVariables::i_CurrentTrainSelected = GetParam();
        Autopilot::Engage(AutopilotMode::Normal);
        std::string error;
        EXPECT_TRUE(h.engine().StartScene("FreeMode-Unlimited", &error)) << error;
        h.Frames(2);
        PatternManager* chain = PatternManager::Instance();
        if (chain) chain->PatternsGeneration = ePATTERN_GENERATION::Queue;
        return chain;
    }

    EngineHarness h;
    kv::Renderer renderer;
};

TEST_P(LineAhead, TheFollowAndDriversViewsSeeTheLineAheadNotTheTrain) {
    PatternManager* chain = DriveTheLine();
    ASSERT_NE(chain, nullptr);

    int probes = 0, lineSeen = 0, laid = 0;
    std::set<std::string> wrong;
    bool inTunnel = false, onBridge = false;
    int lastNext = chain->nextPatternId;
    const e_CAMERA_MODE views[] = {e_CAMERA_MODE::FreeHandView, e_CAMERA_MODE::DriverView};
    int view = 0;
    // Ten patterns laid ahead in turn: every pattern of the line is driven.
    for (int second = 0; second < 600 && laid < 10; second += 2) {
        GamePlayManager* gm = GamePlayManager::Instance();
        auto* rig = CameraSmoothFollowWithRotation::Instance();
        const bool driving = gm && rig && GlobalVariables::mGameState == eGAME_STATE::GamePlay;
        if (driving && !gm->isStaticCamera) {
            GlobalVariables::mCameraMode = views[view];
            rig->SetTargetForCameraToFollow();
            view = 1 - view;
        }
        h.Frames(120);
        if (chain->nextPatternId != lastNext) {
            ++laid;
            lastNext = chain->nextPatternId;
        }
        ASSERT_NE(GlobalVariables::mGameState, eGAME_STATE::LevelFailed) << "crashed at " << second;
        if (!driving || !gm || gm->isStaticCamera) {
            onBridge = onBridge || (gm && gm->isStaticCamera);
            continue;
        }
        const e_CAMERA_MODE mode = GlobalVariables::mCameraMode;
        if (mode != e_CAMERA_MODE::FreeHandView && mode != e_CAMERA_MODE::DriverView) continue;
        TrainMovementScript* train = TrainMovementScript::Instance();
        ASSERT_NE(train, nullptr);
        if (train->m_fTrainSpeed < 1) continue;  // stopped at a platform or a signal
        inTunnel = inTunnel || gm->isTrainOnTunnel;
        kv::Camera* camera = h.world().FindObjectOfType<kv::Camera>();
        ASSERT_NE(camera, nullptr);
        const std::string where =
            std::string(mode == e_CAMERA_MODE::DriverView ? "driver's view" : "follow view") +
            " at " + std::to_string(second) + " s: ";
        // The line 40 m ahead of the engine's middle, at rail height.
        kv::GameObject* engine = train->gameObject().FindChild("Engine");
        ASSERT_NE(engine, nullptr);
        const kv::Vec3 fwd = glm::normalize(engine->transform().forward());
        const kv::Vec3 ahead = engine->transform().position() + fwd * 40.f;
        const kv::Vec3 screen = camera->WorldToScreenPoint(ahead, 1280, 800);
        ++probes;
        if (screen.z <= 0 || screen.x < 0 || screen.x > 1280 || screen.y < 0 || screen.y > 800) {
            wrong.insert(where + "the line ahead is out of the picture (" +
                         std::to_string(screen.x) + ", " + std::to_string(screen.y) + ", " +
                         std::to_string(screen.z) + ")");
            continue;
        }
        const kv::Vec3 eye = camera->transform().position();
        const Hit hit = Probe(camera, glm::normalize(ahead - eye), &train->gameObject());
        if (hit.owner == Owner::Line) {
            ++lineSeen;
        } else {
            wrong.insert(where + (hit.owner == Owner::Train   ? "the train's own " + hit.name
                                  : hit.owner == Owner::Other ? hit.name
                                                              : std::string("nothing")));
        }
        if (mode == e_CAMERA_MODE::FreeHandView) {
            const Hit axis =
                Probe(camera, glm::normalize(camera->transform().forward()), &train->gameObject());
            if (axis.owner == Owner::Train)
                wrong.insert(where + "the middle of the picture is the train's own " + axis.name);
        }
    }
    EXPECT_GE(laid, 10) << "the drive ended early";
    EXPECT_GE(probes, 40);
    EXPECT_TRUE(inTunnel) << "the drive never reached the tunnel";
    EXPECT_TRUE(onBridge) << "the drive never reached the bridge";
    EXPECT_GE(kv::Prefs::GetInt(PrefKeys::stationCount), 1) << "no station stop";
    // Never the train itself; now and then a bridge girder, a tunnel's arch
    // seen from above or a crossing's road over the rails may stand in front,
    // or the follow view may still be swinging round after a sharp turn.
    std::string seen;
    for (const std::string& w : wrong) seen += "\n  " + w;
    EXPECT_GE(lineSeen * 20, probes * 19) << lineSeen << " of " << probes << seen;
    for (const std::string& w : wrong) EXPECT_EQ(w.find("train's own"), std::string::npos) << w;
}

// The station stop on every train: the middle of the picture is the train or
// the platform's floor, never a canopy, a lamp post or a building, and the
// doors on the platform side are in the picture with nothing in front of them.
TEST_P(LineAhead, TheStationStopViewShowsThePlatformAndTheDoors) {
    ASSERT_NE(DriveTheLine(), nullptr);
    for (int f = 0; f < 60 * 400 && GlobalVariables::mGameState != eGAME_STATE::Station; ++f)
        h.Frames(1);
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station) << "no station stop";
    h.Frames(2);  // the station view stands on its anchor
    ASSERT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::StationView);
    TrainMovementScript* train = TrainMovementScript::Instance();
    kv::Camera* camera = h.world().FindObjectOfType<kv::Camera>();
    ASSERT_TRUE(train && camera);
    const kv::Vec3 eye = camera->transform().position();

    const kv::Vec3 axis = glm::normalize(camera->transform().forward());
    const Hit middle = Probe(camera, axis, &train->gameObject());
    const float middleY = (eye + axis * middle.distance).y;
    EXPECT_TRUE(middle.owner == Owner::Train || (middle.name == "Platform" && middleY < 1.5f))
        << "the middle of the picture is " << middle.name << " at " << middleY << " m";

    GamePlayManager* gm = GamePlayManager::Instance();
    ASSERT_NE(gm, nullptr);
    const std::string side = gm->mb_IsStationLeftSide ? "Door_L" : "Door_R";
    int doors = 0, seen = 0;
    std::string hidden;
    for (kv::Transform* t : train->gameObject().GetComponentsInChildren<kv::Transform>(true)) {
        if (t->gameObject().name().rfind(side, 0) != 0) continue;
        ++doors;
        const kv::Vec3 door = t->position();
        const kv::Vec3 p = camera->WorldToScreenPoint(door, 1280, 800);
        if (p.z <= 0 || p.x < 0 || p.x > 1280 || p.y < 0 || p.y > 800) continue;
        const Hit hit = Probe(camera, glm::normalize(door - eye), &train->gameObject());
        if (hit.owner == Owner::Train && hit.distance > glm::length(door - eye) - 0.6f)
            ++seen;
        else
            hidden += " " + t->gameObject().name() + " (behind " + hit.name + ")";
    }
    ASSERT_GT(doors, 0);
    EXPECT_GE(seen, std::min(doors, 4)) << seen << " of " << doors << " doors seen;" << hidden;
}

INSTANTIATE_TEST_SUITE_P(EveryTrain, LineAhead, ::testing::Range(0, 7));

// The race on the autopilot: whenever the two engines are level (within 12 m
// along the line), the follow view holds the front of both, the player's and
// the opponent's, in the picture side by side, and the line ahead with them.
TEST(RaceFollowView, TheOpponentLevelWithThePlayerIsInThePictureBesideIt) {
    EngineHarness h(KV_CONTENT_DIR);
    kv::Random::Shared().Seed(5);
    GlobalVariables::isMultiPlayerMode = true;
    GlobalVariables::i_CurrentTrainSelected = 0;
    Autopilot::Engage(AutopilotMode::Normal);
    std::string error;
    ASSERT_TRUE(h.engine().StartScene("MultiPlayerMode", &error)) << error;
    h.Frames(2);
    TrainMultiPlayerManager* race = TrainMultiPlayerManager::Instance();
    ASSERT_NE(race, nullptr);
    race->searchingTime = 1;
    for (int s = 0; s < 40 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++s)
        h.Seconds(0.5);
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay) << "the race never started";
    kv::Renderer renderer;
    int level = 0;
    for (int step = 0; step < 120 && GlobalVariables::mGameState == eGAME_STATE::GamePlay; ++step) {
        h.Seconds(0.25);
        kv::GameObject* mine = race->newPlayerObject.get();
        kv::GameObject* theirs = race->newPlayerObject2.get();
        ASSERT_TRUE(mine && theirs);
        kv::GameObject* myEngine = mine->FindChild("Engine");
        kv::GameObject* theirEngine = theirs->FindChild("Engine");
        ASSERT_TRUE(myEngine && theirEngine);
        const kv::Vec3 me = myEngine->transform().position();
        const kv::Vec3 them = theirEngine->transform().position();
        const kv::Vec3 fwd = glm::normalize(myEngine->transform().forward());
        if (std::abs(glm::dot(them - me, fwd)) > 12.f) continue;
        if (GlobalVariables::mCameraMode != e_CAMERA_MODE::FreeHandView) continue;
        ++level;
        renderer.Prepare(h.world(), 1280, 800, nullptr);  // the frame as it would be drawn
        kv::Camera* camera = h.world().FindObjectOfType<kv::Camera>();
        ASSERT_NE(camera, nullptr);
        // The front of each engine, over its leading bogie.
        const kv::Vec3 front = fwd * 8.f + kv::Vec3(0, 2, 0);
        for (const auto& [what, at] :
             {std::pair<const char*, kv::Vec3>{"the player's engine", me + front},
              {"the opponent's engine", them + front},
              {"the line ahead", me + fwd * 40.f}}) {
            const kv::Vec3 p = camera->WorldToScreenPoint(at, 1280, 800);
            EXPECT_GT(p.z, 0) << what << " behind the camera at step " << step;
            EXPECT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 800)
                << what << " out of the picture at step " << step << " (" << p.x << ", " << p.y
                << ")";
        }
    }
    EXPECT_GE(level, 4) << "the trains were never level in the follow view";
    GlobalVariables::isMultiPlayerMode = false;
}

}  // namespace
}  // namespace kovalane
