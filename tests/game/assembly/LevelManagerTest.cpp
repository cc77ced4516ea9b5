// The career track builder: each shipped level lays its own recipe and
// counts its stations; level numbers outside the recipes; stretches laid on
// the head of the last one as the train crosses; stations out of use; a
// pattern laid twice; malformed tokens; what the run is told; and the
// validator's refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/path/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/assembly/PatternController.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/levels/levelselectionNew.h"
#include "game/run/GamePlayManager.h"
#include "game/run/LevelData.h"
#include "support/EngineHarness.h"
#include "support/LogSearch.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;
using kv::testing::LogCountSince;
// Distance along z from a pattern's root to its Head, so stretches laid from the origin are
// expected at 0, 300 and 600.
constexpr float kLength = 300.0f;

// A small level scene: N straight patterns of 300 m with a head, a chaining
// trigger and, on even ids, a station whose stop volume sits two levels
// below its group (Pattern/Station/Volumes/StationStop).
struct Level {
    // The raw pointers below refer to objects made through this harness and are not deleted here,
    // so use them only while the Level that holds them is alive.
    EngineHarness h;
    levelManager* builder = nullptr;
    std::vector<PatternScript*> patterns;
    kv::RenderSettings* sky = nullptr;
    kv::GameObject* train = nullptr;

    // Builds the whole scene but runs no frame, so a test can still change recipes, skies, tables
    // or positions before calling Start(). levelNumber counts from 1 and goes into a global, so
    // when one test builds two Levels the later constructor sets the number for both.
    Level(int count, std::vector<std::string> recipes, int levelNumber) {
        sky = h.Make("Sky")->AddComponent<kv::RenderSettings>();
        train = h.Make("Player-0");
        train->setTag("TrainDriver");
        builder = h.Make("LevelBuilder")->AddComponent<levelManager>();
        builder->levelString = std::move(recipes);
        for (int i = 0; i < count; ++i) {
            kv::GameObject* root = h.Make("Pattern_" + std::to_string(i));
            auto* p = root->AddComponent<PatternScript>();
            kv::GameObject* head = h.Make("Head", root);
            head->transform().localPosition = {0, 0, kLength};
            kv::GameObject* trigger = h.Make("NextPattern", root);
            // The trigger lies at 270 m, 30 m short of the head, so the next stretch is laid
            // before the train runs off this one.
            trigger->transform().localPosition = {0, 0, kLength * 0.9f};
            auto* box = trigger->AddComponent<kv::BoxCollider>();
            box->isTrigger = true;
            // Starting disabled makes Armed() meaningful: if it is true after a stretch is laid,
            // the code under test must have switched the box on.
            box->setEnabled(false);
            trigger->AddComponent<PatternController>();
            p->head = head;
            p->nextPatternGenerate = trigger;
            // With three patterns, 0 and 2 get a station and 1 does not, so recipes for this scene
            // ask for a stop with ts0 or ts2 and use pattern 1 as tn1.
            if (i % 2 == 0) {
                kv::GameObject* group = h.Make("Station", root);
                kv::GameObject* volumes = h.Make("Volumes", group);
                kv::GameObject* stop = h.Make("StationStop", volumes);
                auto* stopBox = stop->AddComponent<kv::BoxCollider>();
                stopBox->isTrigger = true;
                p->_stationInfo._StationTrigger = stopBox;
                p->_stationInfo._StationStopPoint = h.Make("StopMarker", group);
                // The blocker hangs under the root and not under the Station group, so hiding the
                // group leaves it standing. A stretch laid without its station must have it
                // switched off separately.
                p->_stationInfo._StationRoadBlocker = h.Make("RoadBlocker", root);
            }
            patterns.push_back(p);
            // The position in LevelsData is the number a recipe token carries: ts2 means
            // LevelsData[2]. The sky is pushed in the same pass, so skyboxes keeps the same
            // numbering.
            builder->LevelsData.push_back(p);
            PatternSky s;
            // The red channel carries the pattern number (0.0, 0.1, 0.2), which lets a test read
            // from the scene's sky whose entry was applied.
            s.skyTopColor = {0.1f * float(i), 0.2f, 0.3f, 1};
            builder->skyboxes.push_back(s);
        }
        GlobalVariables::iCurrentLevel = levelNumber;
    }
    // The builder picks its level and lays the first stretch during this one frame, so
    // expectations about the start belong after it.
    void Start() { h.Frames(1); }
    kv::GameObject& Root(int id) const { return patterns[id]->gameObject(); }
    kv::Vec3 RootAt(int id) const { return Root(id).transform().position(); }
    bool Armed(int id) const {
        return patterns[id]->nextPatternGenerate->GetComponent<kv::BoxCollider>()->enabled();
    }
    // For even ids only, since odd patterns have no Station group and the result is dereferenced.
    // The lookup has to find the group when it is switched off too, because that is the state some
    // tests ask about.
    bool StationShown(int id) {
        return h.world()
            .FindByPath("Pattern_" + std::to_string(id) + "/Station", true)
            ->activeSelf();
    }
    // Calls the trigger handler directly. No physics runs and the train does not move, so a
    // crossing takes effect at once and does not depend on whether the box is enabled.
    void Cross(int id, kv::GameObject* who = nullptr) {
        kv::TriggerEvent e;
        e.other = who ? who : train;
        patterns[id]->nextPatternGenerate->GetComponent<PatternController>()->OnTriggerEnter(e);
    }
};

TEST(LevelManager, EveryShippedLevelLaysItsOwnRecipeAndCountsItsStations) {
    struct Case {
        int level;
        int stations;
        // Number of tokens in the level's recipe, compared with totaltracks. It includes the
        // stretch that is already laid at the start.
        int stretches;
        const char* first;
    } cases[] = {{1, 2, 5, "Station_Left"},  {2, 2, 6, "Station_Left"},
                 {3, 3, 7, "Station_Left"},  {4, 3, 8, "Station_Left"},
                 {5, 4, 10, "Station_Left"}, {6, 4, 10, "Station_Right"},
                 {7, 5, 14, "Station_Left"}, {8, 5, 14, "Station_Right"},
                 {9, 6, 16, "Station_Left"}, {10, 6, 18, "Station_Right"}};
    const char* patterns[] = {"Station_Left", "LevelCrossing", "Station_Right",
                              "SignalBlock",  "Junction",      "Tunnel",
                              "Bridge",       "Curve",         "Hill"};
    int previousTime = 0;
    for (const Case& c : cases) {
        EngineHarness h(KV_CONTENT_DIR);
        // Both globals are set before the scene loads, because the builder chooses its recipe
        // while the scene starts up.
        GlobalVariables::iCurrentLevel = c.level;
        GlobalVariables::isMultiPlayerMode = false;
        ASSERT_TRUE(kv::Scenes::Load("Game_levels"));
        h.Frames(3);
        levelManager* builder = levelManager::mee();
        ASSERT_NE(builder, nullptr) << c.level;
        EXPECT_TRUE(levelManager::LevelMode);
        EXPECT_EQ(levelManager::stationsreached, 0);
        EXPECT_EQ(builder->levelIndex, c.level - 1);
        EXPECT_EQ(builder->NumofStations, c.stations) << "level " << c.level;
        EXPECT_EQ(builder->totaltracks, c.stretches) << "level " << c.level;
        // One token has been used: only the opening stretch is laid, and the rest wait for the
        // train to cross.
        EXPECT_EQ(builder->tracknum, 1);
        // Of the nine patterns in the scene, the one that opens the level must be on and the other
        // eight off.
        for (const char* name : patterns) {
            kv::GameObject* p = h.world().FindByPath(name, true);
            ASSERT_NE(p, nullptr) << name;
            EXPECT_EQ(p->activeSelf(), std::string(name) == c.first)
                << "level " << c.level << " " << name;
        }
        kv::GameObject* stops = h.world().FindByPath("AllStopsText", true);
        ASSERT_NE(stops, nullptr);
        EXPECT_EQ(stops->GetComponent<kv::Text>()->text, "0/" + std::to_string(c.stations));
        // Later levels give more time in all, however much tighter per metre.
        ASSERT_GT(GamePlayManager::Instance() ? GamePlayManager::Instance()->requiredXP3 : 0, 0);
        // The table is indexed from 0, so level 1 reads entry 0. at() throws if the table is
        // shorter than the level list, and the comparison is strict, so two levels with equal
        // times fail.
        const int time = builder->levelTimeInSec.at(static_cast<std::size_t>(c.level - 1));
        EXPECT_GT(time, previousTime) << "level " << c.level;
        previousTime = time;
    }
}

// A stretch waits switched off at the file's place and is moved before it
// wakes: its road vehicles must drive on its own road where it is laid, not
// on the road of the file's place far behind the train.
TEST(LevelManager, RoadVehiclesDriveOnTheirStretchWhereverTheLevelLaysIt) {
    EngineHarness h(KV_CONTENT_DIR);
    GlobalVariables::iCurrentLevel = 10;
    GlobalVariables::isMultiPlayerMode = false;
    ASSERT_TRUE(kv::Scenes::Load("Game_levels"));
    h.Frames(3);
    levelManager* builder = levelManager::mee();
    ASSERT_NE(builder, nullptr);
    kv::GameObject* crossing = h.world().FindByPath("LevelCrossing", true);
    ASSERT_NE(crossing, nullptr);
    // Lays stretches without a train until the crossing comes up. The second condition ends the
    // loop if the recipe runs out first, and the assertion below then reports that instead of the
    // test hanging.
    while (!crossing->activeSelf() && builder->tracknum < builder->totaltracks)
        builder->NextTrackCreate();
    ASSERT_TRUE(crossing->activeSelf()) << "level 10 lays the level crossing";
    // The crossing has only just been switched on; a frame lets its movers wake before their
    // points are read.
    h.Frames(1);
    const float from = crossing->transform().position().z;
    // Keeps the check honest: if the crossing were laid close to its place in the file, points
    // left behind there could pass the range test below.
    ASSERT_GT(from, 250.f) << "laid further on than the file's place";
    int movers = 0;
    for (kv::PathMover* m : crossing->GetComponentsInChildren<kv::PathMover>(true)) {
        ++movers;
        ASSERT_FALSE(m->points.empty());
        // Points are compared in world z and must lie strictly within the 300 m that start at the
        // crossing's own root.
        for (const kv::Vec3& p : m->points) {
            EXPECT_GT(p.z, from) << m->gameObject().name();
            EXPECT_LT(p.z, from + kLength) << m->gameObject().name();
        }
    }
    // Without a minimum count, a crossing with no movers would pass, as the loop would have
    // checked nothing.
    EXPECT_GE(movers, 3);
}

// With three recipes, numbers 1 to 3 map to indexes 0 to 2. Lower numbers are clamped to 0 and
// higher ones to 2, so -4 plays index 0 and 99 plays index 2, both with a warning.
TEST(LevelManager, ALevelNumberOutsideTheRecipesPlaysTheNearestLevel) {
    struct Case {
        int number;
        int index;
        bool warned;
    } cases[] = {{1, 0, false}, {3, 2, false}, {0, 0, true},
                 {-4, 0, true}, {4, 2, true},  {99, 2, true}};
    for (const Case& c : cases) {
        Level level(3, {"ts0", "ts2", "tn1,ts0"}, c.number);
        // 7 is not an index any case expects, so a match below proves that the builder wrote the
        // value.
        levelselectionNew::OpenLevelNUm = 7;
        const std::size_t mark = kv::Log::TotalLines();
        level.Start();
        EXPECT_EQ(level.builder->levelIndex, c.index) << c.number;
        EXPECT_EQ(levelselectionNew::OpenLevelNUm, c.index)
            << "results are stored under the level played";
        EXPECT_EQ(LogCountSince(mark, "has no recipe") > 0, c.warned) << c.number;
        // The recipes open with patterns 0, 2 and 1 in that order, so the pattern that is switched
        // on shows which recipe was taken.
        const int first = c.index == 0 ? 0 : c.index == 1 ? 2 : 1;
        EXPECT_TRUE(level.Root(first).activeSelf()) << c.number;
    }
}

TEST(LevelManager, NoRecipesLayNothingAndStillEnterLevelMode) {
    Level level(2, {}, 1);
    levelManager::stationsreached = 4;  // left over from an earlier level
    // Set to the opposite of the expected value, so the check below cannot pass on a value left by
    // another test.
    levelManager::LevelMode = false;
    const std::size_t mark = kv::Log::TotalLines();
    level.Start();
    EXPECT_TRUE(levelManager::LevelMode);
    EXPECT_EQ(levelManager::mee(), level.builder);
    EXPECT_EQ(levelManager::stationsreached, 0);
    EXPECT_EQ(level.builder->NumofStations, 0);
    // The mark was taken before Start(), so this line comes from the builder trying to lay its
    // first stretch and finding no recipe.
    EXPECT_EQ(LogCountSince(mark, " no more tracks "), 1);
    EXPECT_FALSE(level.Root(0).activeSelf());
    EXPECT_FALSE(level.Root(1).activeSelf());
}

TEST(LevelManager, EachCrossingLaysTheNextStretchOnTheHeadOfTheLastUntilTheRecipeEnds) {
    Level level(3, {"tn0,tn1,ts2"}, 1);
    level.Start();
    EXPECT_EQ(level.builder->tracknum, 1);
    EXPECT_TRUE(level.Root(0).activeSelf());
    EXPECT_FALSE(level.Root(1).activeSelf());
    EXPECT_FALSE(level.Root(2).activeSelf());
    EXPECT_EQ(level.RootAt(0), kv::Vec3(0, 0, 0));
    EXPECT_TRUE(level.Armed(0));
    EXPECT_FLOAT_EQ(level.sky->skyTopColor.x, 0.0f);

    kv::GameObject* stranger = level.h.Make("Car");
    level.Cross(0, stranger);
    EXPECT_EQ(level.builder->tracknum, 1) << "only the player's train lays track";

    level.Cross(0);
    // The builder's own arming is undone by the crossing. Cross() bypasses physics, so the box
    // state is checked here directly.
    EXPECT_FALSE(level.Armed(0)) << "a trigger fires once";
    EXPECT_TRUE(level.Root(1).activeSelf());
    EXPECT_EQ(level.RootAt(1), kv::Vec3(0, 0, kLength));
    EXPECT_TRUE(level.Armed(1));
    // previousPatternId is the stretch laid last and preId the one before it. They read 0 and 1
    // after this crossing, then 1 and 2 after the next.
    EXPECT_EQ(level.builder->preId, 0);
    EXPECT_EQ(level.builder->previousPatternId, 1);
    // Read straight after the crossing with no frame run, in a scene without a sun. The dusk test
    // below adds a light and expects a gradual change instead.
    EXPECT_FLOAT_EQ(level.sky->skyTopColor.x, 0.1f);

    level.Cross(1);
    EXPECT_EQ(level.RootAt(2), kv::Vec3(0, 0, 2 * kLength));
    EXPECT_EQ(level.builder->preId, 1);
    EXPECT_EQ(level.builder->previousPatternId, 2);
    EXPECT_EQ(level.builder->tracknum, 3);

    const std::size_t mark = kv::Log::TotalLines();
    level.Cross(2);
    EXPECT_EQ(LogCountSince(mark, " no more tracks "), 1);
    // Crossing the final trigger must leave the count at 3 and the last stretch where it lies, or
    // the track would move under the train.
    EXPECT_EQ(level.builder->tracknum, 3);
    EXPECT_EQ(level.RootAt(2), kv::Vec3(0, 0, 2 * kLength));
}

// A level's dusk comes in as on the endless line: the sky glides to it and
// the sun dims under it, measured against the brightest sky of the level.
// (The career once cut to a dark sky over ground still lit as at noon.)
TEST(LevelManager, ADarkStretchDimsTheSunAsItsSkyGlidesIn) {
    Level level(2, {"tn0,tn1"}, 1);
    auto* sun = level.h.Make("Sun")->AddComponent<kv::Light>();
    sun->color = {1, 1, 1, 1};
    sun->ambientColor = {0.4f, 0.4f, 0.4f, 1};
    // Both skies are filled in before Start(). Entry 0 is the brighter one and so the measure for
    // the level, which is why the sun is expected to keep its full 1.0 on the first stretch.
    level.builder->skyboxes[0].skyHorizonColor = {0.8f, 0.9f, 1.f, 1};
    level.builder->skyboxes[0].skyTopColor = {0.3f, 0.5f, 0.9f, 1};
    level.builder->skyboxes[1].skyHorizonColor = {0.1f, 0.08f, 0.2f, 1};
    level.builder->skyboxes[1].skyTopColor = {0.05f, 0.04f, 0.15f, 1};
    level.Start();
    level.h.Frames(2);
    EXPECT_NEAR(sun->color.x, 1.f, 1e-4f);

    level.Cross(0);
    level.h.Frames(1);
    // One frame after the crossing the horizon must still be near its old 0.8; a cut would already
    // show 0.1.
    EXPECT_GT(level.sky->skyHorizonColor.x, 0.7f) << "no cut to the dusk";
    // Long enough for the glide to finish, so the final values can be checked to within 1e-4. The
    // sun then stands at half its starting colour.
    level.h.Seconds(4.5);
    EXPECT_NEAR(level.sky->skyHorizonColor.x, 0.1f, 1e-4f);
    EXPECT_NEAR(sun->color.x, 0.5f, 1e-4f);
    EXPECT_LT(sun->ambientColor.x, 0.4f);
}

TEST(LevelManager, AOneStretchLevelLaysOnlyItsStart) {
    Level level(2, {"ts0"}, 1);
    level.Start();
    EXPECT_EQ(level.builder->NumofStations, 1);
    // Taken after Start(), so the single message counted below belongs to the crossing.
    const std::size_t mark = kv::Log::TotalLines();
    level.Cross(0);
    EXPECT_EQ(LogCountSince(mark, " no more tracks "), 1);
    EXPECT_FALSE(level.Root(1).activeSelf());
}

TEST(LevelManager, OnlyTsStretchesCountAndTnHidesTheStationGroup) {
    // The last two rows cover bad tokens. In "ts0,,ts2" the empty token is passed over without
    // ending the recipe, giving 2. In "ts0,ts9,tsX" there is no pattern 9 and X is no number, so
    // only ts0 counts.
    struct Case {
        const char* recipe;
        int stations;
    } cases[] = {{"ts0,tn1,ts2", 2},
                 {"tn0,tn1,tn2", 0},
                 {"tn0,ts2", 1},
                 {"ts0,,ts2", 2},
                 {"ts0,ts9,tsX", 1}};
    for (const Case& c : cases) {
        Level level(3, {c.recipe}, 1);
        level.Start();
        EXPECT_EQ(level.builder->NumofStations, c.stations) << c.recipe;
    }
    Level level(3, {"tn0,ts2"}, 1);
    level.Start();
    EXPECT_TRUE(level.Root(0).activeSelf()) << "the pattern itself stays";
    EXPECT_FALSE(level.StationShown(0));
    // The trigger itself must be disabled as well as its group hidden, and it must be enabled
    // again when a ts token lays the pattern, as checked for pattern 2 below.
    EXPECT_FALSE(level.patterns[0]->_stationInfo._StationTrigger->enabled());
    EXPECT_FALSE(level.patterns[0]->_stationInfo._StationRoadBlocker->activeSelf())
        << "nothing may hold the train";
    level.Cross(0);
    EXPECT_TRUE(level.StationShown(2));
    EXPECT_TRUE(level.patterns[2]->_stationInfo._StationTrigger->enabled());
}

// In the usual scene the stop volume sits deeper and the group directly under the root is what
// gets hidden. Here the stop is itself that direct child, so the search upwards must end there and
// not switch off the root with the whole track.
TEST(LevelManager, AStationRightUnderThePatternRootHidesOnlyItsOwnObject) {
    Level level(1, {"tn0"}, 1);
    kv::GameObject* root = &level.Root(0);
    kv::GameObject* stop = level.h.Make("FlatStop", root);
    auto* box = stop->AddComponent<kv::BoxCollider>();
    box->isTrigger = true;
    // Replaces the trigger the constructor set; the pattern's Station group stays in the scene but
    // is no longer the one this field leads to.
    level.patterns[0]->_stationInfo._StationTrigger = box;
    level.Start();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(stop->activeSelf());
}

TEST(LevelManager, APatternNamedTwiceIsMovedOnAndComesBackWithItsStationArmed) {
    Level level(2, {"ts0,tn1,ts0"}, 1);
    level.Start();
    EXPECT_EQ(level.builder->NumofStations, 2);
    // The stop is made: the run controller closes the station.
    PatternStationInfo& station = level.patterns[0]->_stationInfo;
    station._StationTrigger->setEnabled(false);
    station._StationStopPoint->SetActive(false);
    station._StationRoadBlocker->SetActive(false);
    // Counted with inactive patterns included, so a copy would be noticed even if it were switched
    // off.
    const std::size_t objects = level.h.world().FindObjectsOfType<PatternScript>(true).size();

    // Two crossings put pattern 1 between the two uses of pattern 0, so the train has left the
    // object before it is moved from 0 to 600 m.
    level.Cross(0);
    level.Cross(1);
    EXPECT_EQ(level.RootAt(0), kv::Vec3(0, 0, 2 * kLength)) << "the one object, moved on";
    EXPECT_EQ(level.h.world().FindObjectsOfType<PatternScript>(true).size(), objects)
        << "never copied";
    EXPECT_TRUE(station._StationTrigger->enabled()) << "its second stop can be made";
    EXPECT_TRUE(station._StationStopPoint->activeSelf());
    EXPECT_TRUE(station._StationRoadBlocker->activeSelf());
    EXPECT_TRUE(level.Armed(0));
    EXPECT_EQ(level.builder->preId, 1);
}

TEST(LevelManager, MalformedTokensAreSkippedAndTheNextGoodOneIsLaid) {
    Level level(3, {"tn0,zz,ts9,tsA,ts2"}, 1);
    level.Start();
    const std::size_t mark = kv::Log::TotalLines();
    // One crossing works through four tokens: zz, ts9 and tsA are each logged and skipped, then
    // ts2 is laid. The skipped ones leave no gap, so pattern 2 lands on the head of pattern 0 at
    // 300 m.
    level.Cross(0);
    EXPECT_EQ(LogCountSince(mark, "names no pattern; skipped"), 3);
    EXPECT_TRUE(level.Root(2).activeSelf());
    EXPECT_EQ(level.RootAt(2), kv::Vec3(0, 0, kLength));
    // tracknum counts tokens used, not stretches laid: tn0 plus the four taken by this crossing
    // make 5, although only two stretches exist.
    EXPECT_EQ(level.builder->tracknum, 5);
    EXPECT_EQ(level.builder->NumofStations, 1) << "only the station that comes is counted";

    // A bad first token: the first stretch laid still stays where the scene put it.
    Level leading(3, {"x9,tn1,ts0"}, 1);
    // An offset the builder would not produce by itself, so finding it unchanged shows that the
    // first stretch laid was not moved to the origin. The next one then goes to -50 + 300 = 250.
    leading.Root(1).transform().localPosition = {0, 0, -50};
    leading.Start();
    EXPECT_TRUE(leading.Root(1).activeSelf());
    EXPECT_EQ(leading.RootAt(1), kv::Vec3(0, 0, -50));
    leading.Cross(1);
    EXPECT_EQ(leading.RootAt(0), kv::Vec3(0, 0, kLength - 50));
}

// Level 2 reads entry 1 of each table, so the maxima are 1000 XP and 250 coins. The three steps
// are 50, 85 and 100 per cent: 500, 850 and 1000 XP, and 125, 213 and 250 coins, where 212.5 is
// rounded up.
TEST(LevelManager, TheRunIsGivenTheLevelsStarsAndRewards) {
    Level level(1, {"ts0", "ts0"}, 2);
    level.builder->levelXP = {100, 1000};
    level.builder->levelMaxRewards = {50, 250};
    kv::GameObject* run = level.h.Make("GamePlayManager");
    // The builder has to find the manager while its object is switched off, otherwise the XP
    // limits would not reach it.
    run->SetActive(false);  // asleep until the train is built
    auto* manager = run->AddComponent<GamePlayManager>();
    auto* data = level.h.Make("LevelData")->AddComponent<LevelData>();
    level.Start();
    EXPECT_EQ(manager->requiredXP1, 500);
    EXPECT_EQ(manager->requiredXP2, 850);
    EXPECT_EQ(manager->requiredXP3, 1000);
    EXPECT_EQ(levelselectionNew::mi_XP2, 850);
    EXPECT_EQ(data->mi_CoinReward1, 125);
    EXPECT_EQ(data->mi_CoinReward2, 213);
    EXPECT_EQ(data->mi_CoinReward3, 250);

    // A table too short for the level leaves the scene's own values alone.
    Level shorter(1, {"ts0", "ts0"}, 2);
    // Level 2 needs entry 1 and the table has only entry 0. The rewards worked out from the
    // scene's own maximum of 100 must therefore survive Start().
    shorter.builder->levelMaxRewards = {50};
    auto* own = shorter.h.Make("LevelData")->AddComponent<LevelData>();
    own->_iMaximumRewards = 100;
    own->CalculateRewardsForLevel();
    shorter.Start();
    EXPECT_EQ(own->mi_CoinReward3, 100);
}

TEST(LevelManager, TheValidatorRefusesRecipesThatCannotBePlayed) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "kv_level_recipe_check";
    // The folder name is fixed, so files left by an interrupted run are removed before new ones
    // are written.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs" / "patterns");
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the validator reads it. The scene files and scenes.json rely on the same thing.
    std::ofstream(root / "prefabs" / "patterns" / "Plain.json")
        << R"({"name":"Plain","root":{"name":"Plain","components":[{"type":"PatternScript"}]}})";
    // Pattern 0 has a station, 1 has none, 2 is the prefab without one.
    const std::string patterns =
        R"({"name":"P0","components":[{"type":"PatternScript","_stationInfo":{"_StationTrigger":"P0/Stop"}}],)"
        R"("children":[{"name":"Stop","components":[{"type":"BoxCollider","isTrigger":true}]}]},)"
        R"({"name":"P1","components":[{"type":"PatternScript"}]},)"
        R"({"prefab":"patterns/Plain","name":"P2"})";
    struct Case {
        const char* name;
        const char* recipes;  // JSON list
        // Pasted directly behind the recipe list, so a value that is not empty must begin with its
        // own comma.
        const char* extra;    // more builder fields
        const char* field;    // "" = accepted
        const char* message;
    } cases[] = {
        {"Good", R"(["tn1,ts0","ts0,tn2,ts0"])", R"(,"levelXP":[10,20])", "", ""},
        {"MissingPattern", R"(["ts0,tn5"])", "", "levelString",
         "names pattern 5, but LevelsData holds 3"},
        {"NoStation", R"(["tn0,tn1"])", "", "levelString", "level 1: no station"},
        {"Twice", R"(["tn1,ts0,ts0"])", "", "levelString", "follows the same pattern"},
        {"StopWithoutStation", R"(["ts0,ts1"])", "", "levelString",
         "pattern 1, which has no station"},
        {"PrefabWithoutStation", R"(["ts0,ts2"])", "", "levelString",
         "pattern 2, which has no station"},
        {"BadToken", R"(["ts0","ts0,xx1"])", "", "levelString", "level 2: token \"xx1\" is not"},
        {"NoRecipes", "[]", "", "levelString", "no level recipes"},
        {"ShortTable", R"(["ts0","tn1,ts0"])", R"(,"levelTimeInSec":[60])", "levelTimeInSec",
         "1 entries for 2 levels"},
        {"ZeroTime", R"(["ts0"])", R"(,"levelXP":[0])", "levelXP", "level 1: 0 is not above 0"},
    };
    std::string list;
    for (const Case& c : cases) {
        list += std::string(list.empty() ? "" : ",") + "\"" + c.name + "\"";
        // Writes one scene per case with the same three patterns and a builder that differs only
        // in its recipes and extra fields, so a refusal can be traced to that case.
        std::ofstream(root / "scenes" / (std::string(c.name) + ".json"))
            << "{\"name\":\"" << c.name << "\",\"objects\":[" << patterns
            << R"(,{"name":"Builder","components":[{"type":"levelManager","LevelsData":["P0","P1","P2"],"levelString":)"
            << c.recipes << c.extra << "}]}]}";
    }
    std::ofstream(root / "scenes.json") << "{\"scenes\":[" << list << "]}";
    // A single pass checks all the scenes; the loop below sorts the errors back to their cases by
    // file name.
    const std::vector<kv::ContentError> errors = kv::ContentValidator::Check(root);
    for (const Case& c : cases) {
        bool found = false;
        for (const kv::ContentError& e : errors) {
            // The slash in front and the extension behind make this match the whole file name, so
            // a case whose name ends like another's does not pick up its errors.
            if (e.file.find(std::string("/") + c.name + ".json") == std::string::npos) continue;
            // Errors about anything but the builder do not count for or against a case, as these
            // scenes hold little else.
            if (e.field.find("levelManager") == std::string::npos) continue;
            // An empty field marks a case that must be accepted, so any builder error for it is a
            // failure and is printed in full.
            if (!*c.field) {
                ADD_FAILURE() << c.name << " refused: " << e.ToString();
                continue;
            }
            // Object, field and message must all match in the same error. The field name is
            // searched with its quotes, so a longer name that contains it does not match.
            if (e.objectPath == "Builder" &&
                e.field.find(std::string("\"") + c.field + "\"") != std::string::npos &&
                e.message.find(c.message) != std::string::npos)
                found = true;
        }
        if (*c.field) {
            EXPECT_TRUE(found) << c.name;
        }
    }
    // Reached when cases fail too, since EXPECT_TRUE and ADD_FAILURE record the failure and let
    // the test go on.
    fs::remove_all(root);
}

}  // namespace
}  // namespace kovalane
