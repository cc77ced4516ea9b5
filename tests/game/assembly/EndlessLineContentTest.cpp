// The endless line as the game ships it: the patterns of FreeMode-Unlimited,
// chained for hours, and every pattern driven through and reused.
// - each pattern's records point at objects that carry what the run and the
//   reset look for;
// - a pattern driven through (volumes spent, points thrown, gate shut, signal
//   cleared, traffic gone, passengers boarded) comes back fresh where it is
//   laid again, its cars on the road of its new place;
// - the chain runs for many hundred patterns without the scene growing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/path/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RailTrack.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/TerrainMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/core/GlobalVariables.h"
#include "game/track/OnTriggerFunctionalities.h"
#include "game/track/PlatformCrowd.h"
#include "game/track/TrackChangeHandler.h"
#include "game/track/TrainSignalHandler.h"
#include "game/track/TriggerPropertiesForTrain.h"
#include "game/train/AIWayPointMovement.h"
#include "game/train/TrainAIEnableOnTrigger.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

class EndlessLine : public ::testing::Test {
protected:
    EndlessLine() : h(KV_CONTENT_DIR) {}

    void SetUp() override {
        kv::Random::Shared().Seed(5);
        std::string error;
        ASSERT_TRUE(h.engine().StartScene("FreeMode-Unlimited", &error)) << error;
        h.Frames(2);
        chain = PatternManager::Instance();
        ASSERT_NE(chain, nullptr);
    }

    PatternScript* Pattern(const std::string& name) {
        for (const auto& p : chain->Patterns)
            if (p.get() && p->gameObject().name() == name) return p.get();
        return nullptr;
    }
    int IdOf(const PatternScript* p) const {
        for (std::size_t i = 0; i < chain->Patterns.size(); ++i)
            if (chain->Patterns[i].get() == p) return static_cast<int>(i);
        return -1;
    }
    // Chains until this pattern is the one laid ahead again.
    void ChainUntilNext(const PatternScript* p) {
        const int id = IdOf(p);
        for (int i = 0; i < 200 && (i == 0 || chain->nextPatternId != id); ++i) {
            chain->SetToNextPattern();
            h.Frames(1);
        }
        ASSERT_EQ(chain->nextPatternId, id);
    }
    kv::GameObject* At(PatternScript* p, const std::string& path) {
        kv::GameObject* o = p->gameObject().FindChild(path);
        EXPECT_NE(o, nullptr) << p->gameObject().name() << "/" << path;
        return o;
    }

    EngineHarness h;
    PatternManager* chain = nullptr;
};

TEST_F(EndlessLine, TheSceneChainsAtLeastEightPatternsAtRandomEachWithItsSkyAndTime) {
    EXPECT_EQ(chain->PatternsGeneration, ePATTERN_GENERATION::Random);
    ASSERT_GE(chain->Patterns.size(), 8u);
    EXPECT_EQ(chain->skyboxes.size(), chain->Patterns.size());
    EXPECT_GE(chain->particles.size(), 2u);
    std::set<std::string> names;
    for (const auto& p : chain->Patterns) {
        ASSERT_NE(p.get(), nullptr);
        names.insert(p->gameObject().name());
        EXPECT_NE(p->head.get(), nullptr);
        ASSERT_NE(p->nextPatternGenerate.get(), nullptr);
        EXPECT_NE(p->nextPatternGenerate->GetComponent<kv::BoxCollider>(), nullptr);
    }
    EXPECT_EQ(names.size(), chain->Patterns.size());
    kv::GameObject* data = h.world().FindByPath("LevelData");
    ASSERT_NE(data, nullptr);
}

// What each kind of place holds, read from the records the reset walks.
TEST_F(EndlessLine, EveryRecordPointsAtWhatTheRunAndTheResetLookFor) {
    struct Expect {
        const char* pattern;
        std::size_t junctions, signals, trains, roads, crowds, characters;
        bool station;
    } cases[] = {
        {"Station_Left", 0, 0, 0, 0, 0, 0, true},   {"Station_Right", 0, 0, 0, 0, 0, 0, true},
        {"LevelCrossing", 0, 0, 0, 1, 1, 0, false}, {"SignalBlock", 0, 1, 1, 0, 0, 0, false},
        {"Junction", 2, 0, 0, 0, 0, 0, false},      {"Tunnel", 0, 0, 0, 0, 0, 0, false},
        {"Bridge", 0, 0, 0, 0, 0, 0, false},        {"Curve", 0, 0, 0, 0, 0, 0, false},
        {"Hill", 0, 0, 0, 0, 0, 0, false},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.pattern);
        PatternScript* p = Pattern(c.pattern);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->_scrTrackChange.size(), c.junctions);
        for (const PatternTrackInfo& t : p->_scrTrackChange) {
            ASSERT_NE(t.trackChanger.get(), nullptr);
            EXPECT_NE(t.trackChanger->GetComponent<TrackChangeHandler>(), nullptr);
            // The run hides the junction's first child after a throw; the reset brings that back.
            ASSERT_FALSE(t.trackChanger->children().empty());
            EXPECT_EQ(t.startCollider.get(), t.trackChanger->children().front());
        }
        EXPECT_EQ(p->_AISignalHandler.size(), c.signals);
        for (const auto& s : p->_AISignalHandler)
            EXPECT_NE(s.get() ? s->GetComponent<TrainSignalHandler>() : nullptr, nullptr);
        EXPECT_EQ(p->_AIWayPointMovement.size(), c.trains);
        for (const auto& t : p->_AIWayPointMovement) {
            auto* ai = t.get() ? t->GetComponent<AIWayPointMovement>() : nullptr;
            ASSERT_NE(ai, nullptr);
            EXPECT_GE(ai->_WayPoints.size(), 2u);
        }
        EXPECT_EQ(p->_RoadCrossingInfo.size(), c.roads);
        for (const PatternRoadCrossingInfo& r : p->_RoadCrossingInfo) {
            ASSERT_NE(r.hornCollider.get(), nullptr);
            auto* horn = r.hornCollider->GetComponent<TriggerPropertiesForTrain>();
            ASSERT_NE(horn, nullptr);
            EXPECT_EQ(horn->mTriggerState, eTRIGGER_STATE::Horn);
            ASSERT_NE(r.onTrigger.get(), nullptr);
            EXPECT_NE(r.onTrigger->GetComponent<OnTriggerFunctionalities>(), nullptr);
        }
        EXPECT_EQ(p->_CrowdCrossingInfo.size(), c.crowds);
        for (const PatternCrowdCrossingInfo& r : p->_CrowdCrossingInfo) {
            ASSERT_NE(r.hornCollider.get(), nullptr);
            EXPECT_NE(r.hornCollider->GetComponent<TriggerPropertiesForTrain>(), nullptr);
        }
        EXPECT_EQ(p->_characterInfo.size(), c.characters);
        for (const PatternCharacterInfo& ch : p->_characterInfo)
            EXPECT_NE(ch._Character.get(), nullptr);
        EXPECT_EQ(p->_stationInfo._StationTrigger.get() != nullptr, c.station);
        if (c.station) {
            auto* zone = p->_stationInfo._StationTrigger->GetComponent<TriggerPropertiesForTrain>();
            ASSERT_NE(zone, nullptr);
            EXPECT_EQ(zone->mTriggerState, eTRIGGER_STATE::StationStop);
            EXPECT_NE(p->_stationInfo._StationStopPoint.get(), nullptr);
            EXPECT_NE(p->_stationInfo._StationRoadBlocker.get(), nullptr);
        }
        // A station's passengers are the crowd on its platform.
        EXPECT_EQ(p->gameObject().GetComponentsInChildren<PlatformCrowd>(true).size(),
                  c.station ? 1u : 0u);
        // Whatever the run reacts to lies past the chaining trigger, where the
        // chain already counts this pattern as the one under the train.
        const float chainZ = p->nextPatternGenerate->transform().localPosition.z;
        for (TriggerPropertiesForTrain* v :
             p->gameObject().GetComponentsInChildren<TriggerPropertiesForTrain>(true))
            EXPECT_GT(p->transform().InverseTransformPoint(v->transform().position()).z, chainZ)
                << v->gameObject().Path();
        // Every car reports the boundary, and the sky it installs is the next
        // pattern's: the whole of a 100 m train must pass it between this
        // pattern's chaining step and the next one's.
        kv::GameObject* boundary = At(p, "Boundary");
        ASSERT_NE(boundary, nullptr);
        const float at = boundary->transform().localPosition.z;
        const float length = p->head->transform().localPosition.z;
        EXPECT_GT(at, chainZ);
        EXPECT_GE(length + chainZ - at, 100.0f);
    }
}

// Nothing of the life beside the line stands on air or sinks into the ground:
// buildings, woods, hedges and the railway's cabinets stand on the ground
// (where the land rises, on the lowest ground under them, their walls
// reaching down into the slope), furniture, people and signs on the ground
// or on a platform's top.
// (The station hall once stood at platform height beyond the platform's back,
// over a metre above the grass.) Shapes are told by the mesh names their
// builders give them: "#gen:<kind>:..." and "#sign:...".
TEST_F(EndlessLine, BuildingsFurnitureAndSignsStandOnTheGroundOrAPlatform) {
    constexpr float kGround = -0.45f, kPlatformTop = 0.75f;
    constexpr float kSlopeReach =
        1.5f;  // how far a footprint on a slope may reach below its middle
    const std::set<int> onGround = {10, 40, 41, 42, 43, 44, 45, 46, 50, 51};
    const std::set<int> groundOrPlatform = {47, 48, 49};
    int checked = 0;
    for (const auto& ref : chain->Patterns) {
        PatternScript* p = ref.get();
        ASSERT_NE(p, nullptr);
        for (kv::MeshRenderer* r :
             p->gameObject().GetComponentsInChildren<kv::MeshRenderer>(true)) {
            const std::string& mesh = r->meshName;
            int kind = -1;
            if (mesh.rfind("#gen:", 0) == 0)
                kind = std::atoi(mesh.c_str() + 5);
            else if (mesh.rfind("#sign:", 0) != 0)
                continue;
            const bool sign = kind < 0;
            if (!sign && !onGround.count(kind) && !groundOrPlatform.count(kind)) continue;
            const kv::Vec3 at = p->transform().InverseTransformPoint(r->transform().position());
            const float y = at.y;
            const kv::TerrainMesh* land =
                p->gameObject().GetComponentInChildren<kv::TerrainMesh>(true);
            const float under = kGround + (land ? land->GroundHeight(at.x, at.z) : 0.f);
            const bool ground = y < under + 0.01f && y > under - kSlopeReach;
            const bool platform = std::abs(y - kPlatformTop) < 0.01f;
            // People may also stand at rail level, on a footpath crossing.
            const bool path = kind == 49 && std::abs(y) < 0.06f;
            EXPECT_TRUE(ground || path || ((sign || groundOrPlatform.count(kind)) && platform))
                << r->gameObject().Path() << " stands at " << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// The pattern is driven through, then laid again somewhere else: everything
// the pass spent is back, and the traffic stands where this place's road and
// line begin.
TEST_F(EndlessLine, APatternDrivenThroughComesBackFreshWhereItIsLaidAgain) {
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    PatternScript* crossing = Pattern("LevelCrossing");
    PatternScript* signal = Pattern("SignalBlock");
    PatternScript* station = Pattern("Station_Left");
    PatternScript* junction = Pattern("Junction");
    ASSERT_TRUE(crossing && signal && station && junction);

    // The first time round each is laid ahead and driven through.
    std::map<const PatternScript*, kv::Vec3> placedAt;
    for (PatternScript* p : {crossing, signal, station, junction}) {
        ChainUntilNext(p);
        placedAt[p] = p->transform().position();
    }
    kv::GameObject* car = At(crossing, "Car_0");
    auto* mover = car->GetComponent<kv::PathMover>();
    ASSERT_NE(mover, nullptr);
    const kv::Vec3 carRoadStart =
        crossing->transform().InverseTransformPoint(mover->points.front());
    kv::GameObject* ai = At(signal, "AITrain");
    auto* aiMover = ai->GetComponent<AIWayPointMovement>();
    ASSERT_NE(aiMover, nullptr);
    const std::vector<PlatformCrowd*> crowds =
        station->gameObject().GetComponentsInChildren<PlatformCrowd>(true);
    ASSERT_EQ(crowds.size(), 1u);
    PlatformCrowd* crowd = crowds.front();

    // Driving through: the crossing's traffic runs to the barriers, the gate
    // shuts, the horn zones are spent; the other train crosses and clears the
    // signal; the passengers board; both junctions are thrown.
    At(crossing, "CarStart")->GetComponent<TrainAIEnableOnTrigger>()->OnTriggerToEnableAIMovement();
    crossing->_RoadCrossingInfo.front()
        .onTrigger->GetComponent<OnTriggerFunctionalities>()
        ->OnTriggered();
    crossing->_RoadCrossingInfo.front().hornCollider->SetActive(false);
    crossing->_CrowdCrossingInfo.front().hornCollider->SetActive(false);
    At(signal, "AITrainStart")
        ->GetComponent<TrainAIEnableOnTrigger>()
        ->OnTriggerToEnableAIMovement();
    auto* block = signal->_AISignalHandler.front()->GetComponent<TrainSignalHandler>();
    block->SetSignalToGreen();
    block->GetComponent<kv::BoxCollider>()->setEnabled(false);
    station->_stationInfo._StationTrigger->setEnabled(false);
    station->_stationInfo._StationStopPoint->SetActive(false);
    station->_stationInfo._StationRoadBlocker->SetActive(false);
    crowd->Board({station->transform().TransformPoint(kv::Vec3(-0.6f, 1.9f, 185))});
    for (const PatternTrackInfo& t : junction->_scrTrackChange) {
        t.trackChanger->GetComponent<TrackChangeHandler>()->OnChangeTrackClick();
        t.trackChanger->children().front()->SetActive(false);
    }
    h.Seconds(12);
    ASSERT_NE(car->transform().position(), mover->points.front());
    ASSERT_GT(aiMover->waypointID, 0);
    ASSERT_EQ(crowd->CountIn(PlatformCrowd::State::Waiting), 0) << "all aboard or away";

    for (PatternScript* p : {crossing, signal, station, junction}) {
        SCOPED_TRACE(p->gameObject().name());
        ChainUntilNext(p);
        ASSERT_NE(p->transform().position(), placedAt[p]) << "laid somewhere new";
    }
    // The crossing: armed and open, horn zones back, cars at the start of this
    // place's road, standing.
    auto* gate =
        crossing->_RoadCrossingInfo.front().onTrigger->GetComponent<OnTriggerFunctionalities>();
    EXPECT_EQ(gate->mTriggerState, eTRIGGER_STATE::HornGateClose);
    EXPECT_TRUE(crossing->_RoadCrossingInfo.front().hornCollider->activeSelf());
    EXPECT_TRUE(crossing->_CrowdCrossingInfo.front().hornCollider->activeSelf());
    const kv::Vec3 roadStart = crossing->transform().TransformPoint(carRoadStart);
    EXPECT_LT(glm::distance(mover->points.front(), roadStart), 0.01f);
    EXPECT_LT(glm::distance(car->transform().position(), roadStart), 0.01f);
    EXPECT_FALSE(mover->IsMoving());
    // The signal block: unlit, every volume armed, its train at its first waypoint here.
    EXPECT_EQ(block->mCurrentSignal, e_TRAIN_SIGNAL::Red);
    EXPECT_TRUE(block->_trainAlertExitCollider->enabled());
    EXPECT_TRUE(block->AISignalCollider->enabled());
    EXPECT_TRUE(block->GetComponent<kv::BoxCollider>()->enabled());
    EXPECT_FALSE(aiMover->mb_IsStart);
    EXPECT_EQ(aiMover->waypointID, 0);
    EXPECT_LT(glm::distance(ai->transform().position(), aiMover->_WayPoints.front()->position()),
              0.01f);
    EXPECT_LT(glm::distance(ai->transform().position(),
                            signal->transform().TransformPoint(kv::Vec3(-22.5f, 0, 215))),
              0.01f);
    // The station: stop zone armed, marker and barrier up, a new crowd on the platform.
    EXPECT_TRUE(station->_stationInfo._StationTrigger->enabled());
    EXPECT_TRUE(station->_stationInfo._StationStopPoint->activeSelf());
    EXPECT_TRUE(station->_stationInfo._StationRoadBlocker->activeSelf());
    EXPECT_EQ(crowd->CountIn(PlatformCrowd::State::Waiting), int(crowd->size()));
    EXPECT_GT(crowd->size(), 0u);
    for (std::size_t i = 0; i < crowd->size(); ++i) EXPECT_TRUE(crowd->Figure(i)->activeSelf());
    // The junctions: default route again, zones back.
    for (const PatternTrackInfo& t : junction->_scrTrackChange) {
        EXPECT_TRUE(t.startCollider->activeSelf());
        auto* handler = t.trackChanger->GetComponent<TrackChangeHandler>();
        EXPECT_TRUE(handler->_CurrentTrack->gameObject()
                        .children()
                        .front()
                        ->GetComponent<kv::BoxCollider>()
                        ->enabled());
        EXPECT_FALSE(handler->_NewTrack->gameObject()
                         .children()
                         .front()
                         ->GetComponent<kv::BoxCollider>()
                         ->enabled());
    }
    GlobalVariables::SetRunState(eGAME_STATE::None, "test set-up");
}

TEST_F(EndlessLine, HoursOfChainingReuseThePatternsAndNeverGrowTheScene) {
    h.Frames(2);
    const std::size_t objects = h.world().ObjectCount();
    const std::size_t components = h.world().ComponentCount();
    std::vector<int> visits(chain->Patterns.size(), 0);
    // 1500 patterns of 300 m: 450 km, several hours at the trains' top speeds.
    for (int step = 0; step < 1500; ++step) {
        chain->SetToNextPattern();
        ++visits[static_cast<std::size_t>(chain->nextPatternId)];
        if (step % 10 == 0) h.Frames(1);
    }
    h.Frames(2);
    EXPECT_EQ(h.world().ObjectCount(), objects);
    EXPECT_EQ(h.world().ComponentCount(), components);
    for (std::size_t id = 0; id < visits.size(); ++id) EXPECT_GT(visits[id], 60) << id;
    // The pattern ahead is the newest, 1500 lengths down the line.
    PatternScript* ahead = chain->PatternAt(chain->nextPatternId);
    ASSERT_NE(ahead, nullptr);
    EXPECT_NEAR(ahead->transform().position().z, 300.0f * 1500, 1.0f);
}

}  // namespace
}  // namespace kovalane
