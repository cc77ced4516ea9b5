// Junction choices on the endless line and in the career: the junction slider
// held over to the side a zone asks for throws that zone's junction, and only
// that one, whichever junctions of the pattern the train let go by before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/track/TrackChangeHandler.h"
#include "game/track/TrainCollisionHandler.h"
#include "game/track/TriggerPropertiesForTrain.h"
#include "game/train/DriveFixture.h"

namespace kovalane::testing {
namespace {

using D = eDIRECTION_TO_CHANGE;

// One junction as the patterns lay it: its start volume first (it carries the
// arrows, and the run hides it once the points are thrown), the two routes,
// and the volume that ends the zone.
struct Points {
    kv::GameObject* root = nullptr;
    TriggerPropertiesForTrain* start = nullptr;
    TriggerPropertiesForTrain* end = nullptr;
    kv::BoxCollider* straight = nullptr;
    kv::BoxCollider* branch = nullptr;

    bool Thrown() const { return !straight->enabled() && branch->enabled(); }
    bool Untouched() const {
        return straight->enabled() && !branch->enabled() && start->gameObject().activeSelf();
    }
};

enum class Line { Endless, Queued, Career };

const char* LineName(Line l) {
    switch (l) {
        case Line::Endless:
            return "endless";
        case Line::Queued:
            return "endless, queued";
        default:
            return "career";
    }
}

// A run on a pattern with a left junction and then a right one, behind a
// pattern without junctions. On the endless line a chaining manager holds
// both; in the queued order its current pattern stays the one behind, as the
// queue never moves it on. A career level has no manager: the builder lays
// the same pattern.
struct JunctionRun {
    explicit JunctionRun(Line line) {
        slider = MakeSlider(h, "DirectionChangeSlider", -1, 1);
        Make<LevelData>(h, "LevelData", [](LevelData& d) {
            d.mi_Level = 2;
            d.mf_TimeInSec = {90, 90};
        });
        Make<GameTimerHandler>(h, "Timer")->gameObject().AddComponent<kv::Text>();
        behind = Make<PatternScript>(h, "Plain");
        pattern = Make<PatternScript>(h, "Junction", [&](PatternScript& p) {
            junctions.push_back(MakePoints(p.gameObject(), "Junction_Left", D::Left));
            junctions.push_back(MakePoints(p.gameObject(), "Junction_Right", D::Right));
            for (const Points& j : junctions)
                p._scrTrackChange.push_back({j.root, &j.start->gameObject()});
        });
        if (line == Line::Career) {
            levelManager::LevelMode = true;
        } else {
            chain = Make<PatternManager>(h, "PatternManager", [&](PatternManager& m) {
                m.PatternsGeneration =
                    line == Line::Queued ? ePATTERN_GENERATION::Queue : ePATTERN_GENERATION::Random;
                m.Patterns = {behind, pattern};
            });
        }
        kv::GameObject* train = h.Make("Player-0");
        train->setTag("TrainDriver");
        engine = Make<TrainCollisionHandler>(
            h, "Engine", [](TrainCollisionHandler& c) { c.IsEngine = true; }, train);
        gm = MakeRunController(h);
        h.Frames(1);  // everything starts; the points sit on their default route
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        if (chain) chain->currentPatternId = line == Line::Queued ? 0 : 1;
    }

    Points MakePoints(kv::GameObject& parent, const std::string& name, D asks) {
        Points p;
        p.root = h.Make(name, &parent);
        p.start = Zone(p.root, "StartVolume", eTRIGGER_STATE::DirectionChangeEnable, asks);
        kv::GameObject* current = h.Make("CurrentTrack", p.root);
        kv::GameObject* branch = h.Make("NewTrack", p.root);
        p.straight = h.Make("Main", current)->AddComponent<kv::BoxCollider>();
        p.branch = h.Make("Branch", branch)->AddComponent<kv::BoxCollider>();
        p.end = Zone(p.root, "EndVolume", eTRIGGER_STATE::DirectionChangeDisable, asks);
        auto* points = p.root->AddComponent<TrackChangeHandler>();
        points->_CurrentTrack = &current->transform();
        points->_NewTrack = &branch->transform();
        return p;
    }

    TriggerPropertiesForTrain* Zone(kv::GameObject* parent, const std::string& name,
                                    eTRIGGER_STATE kind, D asks) {
        kv::GameObject* o = h.Make(name, parent);
        o->AddComponent<kv::BoxCollider>()->isTrigger = true;
        auto* data = o->AddComponent<TriggerPropertiesForTrain>();
        data->mTriggerState = kind;
        data->mDirection = asks;
        return data;
    }

    void Enter(TriggerPropertiesForTrain* volume) {
        kv::TriggerEvent e;
        e.other = &volume->gameObject();
        e.collider = volume->GetComponent<kv::BoxCollider>();
        engine->OnTriggerEnter(e);
    }

    // A finger holds the junction slider over for a few frames, then lets go.
    void Hold(D side) {
        slider->SetValue(side == D::Left ? -1.f : 1.f);
        h.Frames(3);
        slider->SetValue(0);
        h.Frames(1);
    }

    EngineHarness h{std::string(KV_TESTS_DIR) + "/game/run/fixtures/content"};
    kv::Slider* slider = nullptr;
    PatternScript* behind = nullptr;
    PatternScript* pattern = nullptr;
    PatternManager* chain = nullptr;
    std::vector<Points> junctions;
    TrainCollisionHandler* engine = nullptr;
    GamePlayManager* gm = nullptr;
};

TEST(JunctionChoice, TheSliderThrowsTheJunctionOfTheZoneTheTrainIsIn) {
    struct Case {
        Line line;
        int junction;  // 0: the left junction, 1: the right one (after driving past the left)
        D choice;
        bool thrown;       // the zone's junction takes its branch
        D pendingAfter;    // what the zone still asks for
        int counterAfter;  // the endless walk's counter
    } cases[] = {
        // clang-format off
        {Line::Endless, 0, D::Left,  true,  D::None,  1},
        {Line::Endless, 0, D::Right, false, D::Left,  0},
        {Line::Endless, 1, D::Right, true,  D::None,  2},
        {Line::Endless, 1, D::Left,  false, D::Right, 0},
        {Line::Queued,  0, D::Left,  true,  D::None,  1},
        {Line::Queued,  1, D::Right, true,  D::None,  2},
        // The career's request stays pending: throwing a thrown junction again changes nothing.
        {Line::Career,  0, D::Left,  true,  D::Left,  0},
        {Line::Career,  0, D::Right, false, D::Left,  0},
        {Line::Career,  1, D::Right, true,  D::Right, 0},
        {Line::Career,  1, D::Left,  false, D::Right, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LineName(c.line)) + ", junction " + std::to_string(c.junction) +
                     ", swiped " + (c.choice == D::Left ? "left" : "right"));
        JunctionRun run(c.line);
        if (c.junction == 1) {
            // The left junction's zone is driven through without a choice.
            run.Enter(run.junctions[0].start);
            run.h.Frames(2);
            run.Enter(run.junctions[0].end);
            ASSERT_EQ(run.gm->mDirectionToChange, D::None);
        }
        const Points& zone = run.junctions[static_cast<std::size_t>(c.junction)];
        const Points& other = run.junctions[static_cast<std::size_t>(1 - c.junction)];
        run.Enter(zone.start);
        run.Hold(c.choice);
        EXPECT_EQ(zone.Thrown(), c.thrown);
        EXPECT_EQ(zone.start->gameObject().activeSelf(), !c.thrown) << "the zone's arrows";
        EXPECT_TRUE(other.Untouched()) << "the other junction";
        EXPECT_EQ(run.gm->mDirectionToChange, c.pendingAfter);
        EXPECT_EQ(run.gm->mi_DirectionChangeArrayVal, c.counterAfter);
        if (c.thrown) {
            EXPECT_EQ(run.gm->PathChanger_obj.get(), zone.root);
        }
    }
}

TEST(JunctionChoice, BothJunctionsOfAPatternTakenInTurnOnTheEndlessLine) {
    JunctionRun run(Line::Endless);
    run.Enter(run.junctions[0].start);
    run.Hold(D::Left);
    run.Enter(run.junctions[0].end);
    run.Enter(run.junctions[1].start);
    run.Hold(D::Right);
    EXPECT_TRUE(run.junctions[0].Thrown());
    EXPECT_TRUE(run.junctions[1].Thrown());
    EXPECT_EQ(run.gm->mi_DirectionChangeArrayVal, 2);
    // The next pattern's boundary starts its list again.
    run.gm->RequestToResetDirectionChangeValue();
    EXPECT_EQ(run.gm->mi_DirectionChangeArrayVal, 0);
}

// A zone that names no junction of any pattern (its volume does not sit on
// the points) leaves the counter to walk the current pattern's list: one
// junction per choice, and nothing once the list is used up.
TEST(JunctionChoice, WithoutTheZonesJunctionTheCounterWalksTheList) {
    struct Step {
        D asks;
        bool firstThrown, secondThrown;
        D pendingAfter;
        int counterAfter;
    } steps[] = {
        {D::Left, true, false, D::None, 1},
        {D::Right, true, true, D::None, 2},
        {D::Left, true, true, D::Left, 2},  // used up: pending until the zone is left
    };
    JunctionRun run(Line::Endless);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.counterAfter);
        run.gm->PathChanger_obj = nullptr;
        run.gm->ResetDirectionChangeValue(s.asks);
        run.Hold(s.asks);
        EXPECT_EQ(run.junctions[0].Thrown(), s.firstThrown);
        EXPECT_EQ(run.junctions[1].Thrown(), s.secondThrown);
        EXPECT_EQ(run.gm->mDirectionToChange, s.pendingAfter);
        EXPECT_EQ(run.gm->mi_DirectionChangeArrayVal, s.counterAfter);
    }
}

// A chain that lists no patterns: the choice waits, nothing is read past a list.
TEST(JunctionChoice, AChainWithoutPatternsLeavesTheRequestPending) {
    JunctionRun run(Line::Endless);
    run.chain->Patterns.clear();
    run.Enter(run.junctions[0].start);
    run.Hold(D::Left);
    EXPECT_TRUE(run.junctions[0].Untouched());
    EXPECT_EQ(run.gm->mDirectionToChange, D::Left);
}

}  // namespace
}  // namespace kovalane::testing
