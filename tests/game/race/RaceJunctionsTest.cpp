// Junctions in a race: the theme on show lists each line's junctions in the
// order its train meets them; a choice that matches the pending request
// throws the next junction of the chooser's line, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceFixture.h"
#include "game/race/ThemesManager.h"
#include "game/track/TrackChangeHandler.h"

namespace kovalane::race_testing {
namespace {

// One junction's points as the race line lays them: the start volume first
// (hidden once the points are thrown), then the two routes of one piece each.
struct Points {
    TrackChangeHandler* handler = nullptr;
    kv::GameObject* startVolume = nullptr;
    kv::BoxCollider* straight = nullptr;
    kv::BoxCollider* loop = nullptr;

    bool Thrown() const { return !straight->enabled() && loop->enabled(); }
    bool Untouched() const {
        return straight->enabled() && !loop->enabled() && startVolume->activeSelf();
    }
};

struct JunctionRace : RaceScene {
    std::vector<Points> playerLine, opponentLine;
    ThemesManager* theme = nullptr;

    JunctionRace(int playerJunctions, int opponentJunctions) : RaceScene(3) {
        for (int i = 0; i < playerJunctions; ++i)
            playerLine.push_back(MakePoints("P" + std::to_string(i)));
        for (int i = 0; i < opponentJunctions; ++i)
            opponentLine.push_back(MakePoints("O" + std::to_string(i)));
        theme = Make<ThemesManager>(h, "Theme_0", [&](ThemesManager& t) {
            for (const Points& p : playerLine)
                t.trackChangePlayer1.push_back({p.handler, p.startVolume});
            for (const Points& p : opponentLine)
                t.trackChangePlayer2.push_back({p.handler, p.startVolume});
        });
        race->newPlayerObject = player.root;
        race->newPlayerObject2 = opponent.root;
        h.Frames(1);  // the points start on their default route
    }

    Points MakePoints(const std::string& name) {
        Points p;
        kv::GameObject* root = h.Make("Junction_" + name);
        p.startVolume = h.Make("StartVolume", root);
        kv::GameObject* current = h.Make("CurrentTrack", root);
        kv::GameObject* branch = h.Make("NewTrack", root);
        p.straight = h.Make("Main", current)->AddComponent<kv::BoxCollider>();
        p.loop = h.Make("Loop", branch)->AddComponent<kv::BoxCollider>();
        root->SetActive(false);
        p.handler = root->AddComponent<TrackChangeHandler>();
        p.handler->_CurrentTrack = &current->transform();
        p.handler->_NewTrack = &branch->transform();
        root->SetActive(true);
        return p;
    }
};

TEST(RaceJunctions, AMatchingChoiceThrowsTheNextJunctionOfTheChoosersLineOnce) {
    using D = eDIRECTION_TO_CHANGE;
    struct Step {
        D pending;  // what the zone asks for
        D swiped;
        bool fromAI;
    };
    struct Case {
        const char* name;
        int playerJunctions, opponentJunctions;
        bool opponentExists;
        std::vector<Step> steps;
        std::vector<bool> playerThrown, opponentThrown;
        int playerIndex, opponentIndex;
        D pendingAfter;
        int walks;  // choices that reached the lists
    } cases[] = {
        // clang-format off
        {"the player takes its first junction", 2, 1, true, {{D::Left, D::Left, false}},
         {true, false}, {false}, 1, 0, D::None, 1},
        {"a swipe the other way does nothing", 2, 1, true, {{D::Left, D::Right, false}},
         {false, false}, {false}, 0, 0, D::Left, 0},
        {"two junctions in turn", 2, 1, true, {{D::Left, D::Left, false}, {D::Right, D::Right, false}},
         {true, true}, {false}, 2, 0, D::None, 2},
        {"the opponent throws its own line's junction and clears the request", 2, 1, true,
         {{D::Right, D::Right, true}}, {false, false}, {true}, 0, 1, D::None, 1},
        {"no opponent: nothing is thrown, the request is still spent", 2, 1, false,
         {{D::Right, D::Right, true}}, {false, false}, {false}, 0, 0, D::None, 1},
        {"the player's list used up: the request stays pending", 1, 1, true,
         {{D::Left, D::Left, false}, {D::Left, D::Left, false}}, {true}, {false}, 1, 0, D::Left, 1},
        {"the opponent's shorter list is never read past its end", 2, 1, true,
         {{D::Right, D::Right, true}, {D::Right, D::Right, true}}, {false, false}, {true}, 0, 1, D::None, 2},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JunctionRace s(c.playerJunctions, c.opponentJunctions);
        if (!c.opponentExists) s.race->newPlayerObject2 = nullptr;
        const std::size_t mark = kv::Log::TotalLines();
        for (const Step& step : c.steps) {
            s.gm->mDirectionToChange = step.pending;
            s.gm->CalculateDirectionChange(step.swiped, step.fromAI);
        }
        for (std::size_t i = 0; i < s.playerLine.size(); ++i) {
            EXPECT_EQ(s.playerLine[i].Thrown(), c.playerThrown[i]) << "player junction " << i;
            EXPECT_EQ(s.playerLine[i].startVolume->activeSelf(), !c.playerThrown[i])
                << "player junction " << i;
        }
        for (std::size_t i = 0; i < s.opponentLine.size(); ++i) {
            EXPECT_EQ(s.opponentLine[i].Thrown(), c.opponentThrown[i]) << "opponent junction " << i;
            EXPECT_EQ(s.opponentLine[i].startVolume->activeSelf(), !c.opponentThrown[i])
                << "opponent junction " << i;
        }
        EXPECT_EQ(s.gm->mi_DirectionChangeArrayVal, c.playerIndex);
        EXPECT_EQ(s.gm->mi_DirectionChangeArrayValAI, c.opponentIndex);
        EXPECT_EQ(s.gm->mDirectionToChange, c.pendingAfter);
        EXPECT_EQ(LogCountSince(mark, "--TrackChange Multiplayer Ai IsMaster--Theme_0 FromAI??"),
                  c.walks);
    }
}

// The whole way round: the opponent's engine enters its junction's start
// volume, decides to follow it, and its own line's points are thrown.
TEST(RaceJunctions, AnOpponentThatFollowsItsJunctionTakesTheBranch) {
    JunctionRace s(1, 1);
    TriggerPropertiesForTrain* zone =
        s.Volume("StartVolume", eTRIGGER_STATE::DirectionChangeEnable);
    zone->mDirection = eDIRECTION_TO_CHANGE::Right;
    s.opponent.handler->OnTriggerEnter(RaceScene::At(zone));
    EXPECT_TRUE(s.opponentLine[0].Thrown());
    EXPECT_TRUE(s.playerLine[0].Untouched());
    EXPECT_EQ(s.gm->mi_DirectionChangeArrayValAI, 1);
    EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::None);
}

// Only the theme on show is walked: a hidden theme's junctions are left alone.
TEST(RaceJunctions, AHiddenThemesJunctionsAreNotThrown) {
    JunctionRace s(1, 1);
    s.theme->gameObject().SetActive(false);
    s.gm->mDirectionToChange = eDIRECTION_TO_CHANGE::Left;
    s.gm->CalculateDirectionChange(eDIRECTION_TO_CHANGE::Left, false);
    EXPECT_TRUE(s.playerLine[0].Untouched());
    EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
}

}  // namespace
}  // namespace kovalane::race_testing
