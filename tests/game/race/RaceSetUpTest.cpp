// The opponent search: its length, its text, and the opponent it always ends with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace kovalane::race_testing {
namespace {

// Builds one opponent search in its own engine. A level override of 0 leaves the level to the
// random draw, while 1 to 4 fixes it.
struct Search {
    EngineHarness h;
    TrainMultiPlayerManager* race = nullptr;
    kv::Text* text = nullptr;

    explicit Search(int steps, int levelOverride = 0) {
        text = h.Make("SearchingText")->AddComponent<kv::Text>();
        race = Make<TrainMultiPlayerManager>(h, "TrainMultiPlayerManager", [&](auto& m) {
            m.searchingTime = steps;
            m.searchingTxt = text;
            m.inteligenceLevelOverride = levelOverride;
        });
    }
};

TEST(RaceSetUp, TheSearchLastsOneSecondAndHalfASecondPerStep) {
    for (int steps : {0, 4, 30}) {
        SCOPED_TRACE(std::to_string(steps) + " steps");
        Search s(steps);
        // One second plus half a second per step: 0 steps end at 1 s, 4 steps at 3 s and 30 steps
        // at 16 s. The two checks sit 0.1 s on either side of that moment.
        const double due = 1 + 0.5 * steps;
        s.h.Seconds(due - 0.1);
        EXPECT_FALSE(s.race->isAIEnabled);
        s.h.Seconds(0.2);
        EXPECT_TRUE(s.race->isAIEnabled);
        EXPECT_TRUE(GlobalVariables::isMultiPlayerMode);
        // Found once: the search stops.
        EXPECT_FALSE(s.race->IsInvoking("searchingProgress"));
    }
}

TEST(RaceSetUp, TheSearchTextGrowsItsDotsAndStartsAgain) {
    Search s(30);
    s.h.Frames(2);
    EXPECT_EQ(s.text->text, "Searching");
    const std::vector<std::string> expected = {"Searching.", "Searching..", "Searching...",
                                               "Searching",  "Searching.",  "Searching.."};
    // The two frames already run put each sample just past a text change instead of right on it.
    // Samples fall a little after 1.0, 1.5, 2.0 s and so on up to 3.5 s, well before the 30-step
    // search ends at 16 s.
    s.h.Seconds(1.0);
    for (const std::string& e : expected) {
        EXPECT_EQ(s.text->text, e);
        s.h.Seconds(0.5);
    }
}

TEST(RaceSetUp, TheOpponentsLevelIsDrawnFromOneToFourOrSetByAScenario) {
    // Five counters for four levels, so that a level can be used as the index directly; entry 0
    // stays at zero.
    std::vector<int> seen(5, 0);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Search s(0);
        // Seeded once the search exists but before its second has run, so the draw made at the end
        // of the search depends on this seed.
        kv::Random::Shared().Seed(seed);
        s.h.Seconds(1.1);
        ASSERT_GE(s.race->inteligenceLevel, 1);
        ASSERT_LE(s.race->inteligenceLevel, 4);
        ++seen[static_cast<std::size_t>(s.race->inteligenceLevel)];
    }
    for (int level = 1; level <= 4; ++level)
        EXPECT_GT(seen[static_cast<std::size_t>(level)], 0) << level;

    for (int level = 1; level <= 4; ++level) {
        Search s(0, level);
        s.h.Seconds(1.1);
        EXPECT_EQ(s.race->inteligenceLevel, level);
    }
}

TEST(RaceSetUp, TheSameSeedGivesTheSameOpponent) {
    int first = 0;
    // The first run only records its level. The second builds a new engine and seeds it alike, so
    // a level that depended on anything left over from the first run could differ.
    for (int run = 0; run < 2; ++run) {
        Search s(0);
        kv::Random::Shared().Seed(99);
        s.h.Seconds(1.1);
        if (run == 0)
            first = s.race->inteligenceLevel;
        else
            EXPECT_EQ(s.race->inteligenceLevel, first);
    }
}

TEST(RaceSetUp, TheOpponentsThrottleComesFromItsLevel) {
    for (int level = 1; level <= 4; ++level) {
        EngineHarness h;
        auto* gm = Make<GamePlayManager>(h, "GamePlayManager");
        // Switched off beforehand, so that finding it active later proves that the race turned it
        // on.
        gm->gameObject().SetActive(false);
        auto* race = Make<TrainMultiPlayerManager>(h, "TrainMultiPlayerManager", [&](auto& m) {
            m.searchingTime = 0;
            m.inteligenceLevelOverride = level;
            m._GamePlayManager = gm;
        });
        h.Seconds(1.1);
        ASSERT_TRUE(race->isAIEnabled);
        EXPECT_FLOAT_EQ(gm->f_DiffInSpeed_AI, level == 1 ? 0.7f : 1.0f) << level;
        // The race starts a second after the opponent appears.
        EXPECT_FALSE(gm->gameObject().activeSelf());
        // This brings the clock to 2.1 s. With no search steps the opponent appears at 1 s and the
        // run is switched on at 2 s, so the check at 1.1 s still finds it off.
        h.Seconds(1.0);
        EXPECT_TRUE(gm->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace kovalane::race_testing
