// The endless line's chaining: Random and Queue order, placing each pattern
// on the head of the one behind, resets of reused patterns, the sky per
// pattern, the ambient effects, the few-patterns fallback and a long run
// that must not grow the scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/assembly/PatternController.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/run/LevelData.h"
#include "game/track/OnTriggerFunctionalities.h"
#include "game/track/TrackChangeHandler.h"
#include "game/track/TrainSignalHandler.h"
#include "support/EngineHarness.h"
#include "support/LogSearch.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;
using kv::testing::LogCountSince;
// Builds small pattern scenes in an engine harness and moves the line on by calling
// SetToNextPattern, by handing a trigger its enter event, or by letting a body roll along the
// rails. Line fills the manager's lists before it runs one frame, so start-up sees the finished
// scene; the tests then read the ids, positions and trigger states each step leaves. The shared
// random stream and levelManager::LevelMode outlive a Line, so tests seed the first where the draw
// must repeat and put the second back after changing it. Whole multiples of 300 are exact in a
// float, so positions can be compared with plain equality.
constexpr float kLength = 300.0f;

// A small scene: N straight patterns of 300 m, each with its head at the far
// end and a chaining trigger, switched off as content leaves it.
struct Line {
    // Owns the world that the raw pointers below point into, so they are good only as long as this
    // Line lives.
    EngineHarness h;
    PatternManager* manager = nullptr;
    std::vector<PatternScript*> patterns;
    kv::RenderSettings* sky = nullptr;
    kv::GameObject* train = nullptr;

    explicit Line(int count, ePATTERN_GENERATION mode, int level = 0) {
        sky = h.Make("Sky")->AddComponent<kv::RenderSettings>();
        // Level 0 means no LevelData object at all, which leaves the start pattern to the draw;
        // level 1 makes the start pattern 0.
        if (level) h.Make("Level")->AddComponent<LevelData>()->mi_Level = level;
        train = h.Make("Player-0");
        train->setTag("TrainDriver");
        manager = h.Make("PatternManager")->AddComponent<PatternManager>();
        // The mode and the lists are set after the component is added, which works because
        // start-up waits for the frame at the end of this constructor.
        manager->PatternsGeneration = mode;
        for (int i = 0; i < count; ++i) {
            kv::GameObject* root = h.Make("Pattern_" + std::to_string(i));
            auto* p = root->AddComponent<PatternScript>();
            kv::GameObject* head = h.Make("Head", root);
            // The head marks where the next root goes: a pattern with its root at z 600 has its
            // head at 900.
            head->transform().localPosition = {0, 0, kLength};
            kv::GameObject* trigger = h.Make("NextPattern", root);
            // At 240 m of 300 the trigger leaves 60 m of track ahead, about two seconds at 30 m/s,
            // to lay the next pattern.
            trigger->transform().localPosition = {0, 0, kLength * 0.8f};
            auto* box = trigger->AddComponent<kv::BoxCollider>();
            box->isTrigger = true;
            // Starting switched off means that a collider found on later was armed by the manager
            // and not by this set-up.
            box->setEnabled(false);
            trigger->AddComponent<PatternController>();
            p->head = head;
            p->nextPatternGenerate = trigger;
            patterns.push_back(p);
            manager->Patterns.push_back(p);
            PatternSky s;
            // The red channel identifies the pattern: 0.2 in the sky's top colour means that the
            // entry of pattern 2 was applied.
            s.skyTopColor = {0.1f * float(i), 0.2f, 0.3f, 1};
            manager->skyboxes.push_back(s);
        }
        // Runs the manager's start-up, so a new Line already has its start pattern at the origin
        // and the others parked.
        h.Frames(1);
    }
    kv::Vec3 RootOf(int id) const { return patterns[id]->gameObject().transform().position(); }
    kv::Vec3 HeadOf(int id) const { return patterns[id]->head->transform().position(); }
    bool Armed(int id) const {
        return patterns[id]->nextPatternGenerate->GetComponent<kv::BoxCollider>()->enabled();
    }
    // Calls the handler directly, past the physics, so it reaches a trigger whose collider is off
    // and lets a test cross any pattern without moving the train.
    void Cross(int id, kv::GameObject* who) {
        kv::TriggerEvent e;
        e.other = who;
        patterns[id]->nextPatternGenerate->GetComponent<PatternController>()->OnTriggerEnter(e);
    }
};

TEST(PatternChaining, StartUpParksEveryPatternButTheStartOneAndArmsItsTrigger) {
    kv::Random::Shared().Seed(7);
    // Taken before the Line exists, because the start id is logged while its constructor runs.
    const std::size_t mark = kv::Log::TotalLines();
    Line line(5, ePATTERN_GENERATION::Random);
    // The expectations are built from the id that was drawn, so the test does not depend on which
    // pattern a seed of 7 gives.
    const int start = line.manager->startPatternID;
    EXPECT_EQ(LogCountSince(mark, "start id " + std::to_string(start)), 1);
    // Both ids begin on the start pattern: nothing lies behind it yet, and the first step attaches
    // to its head.
    EXPECT_EQ(line.manager->nextPatternId, start);
    EXPECT_EQ(line.manager->previousPatternId, start);
    EXPECT_FALSE(levelManager::LevelMode);
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(line.RootOf(id).x, id == start ? 0.0f : PatternManager::kParkedX) << id;
        EXPECT_EQ(line.Armed(id), id == start) << id;
    }
    // The start pattern's sky is applied at start-up too, without waiting for a step.
    EXPECT_FLOAT_EQ(line.sky->skyTopColor.x, 0.1f * float(start));
}

TEST(PatternChaining, TheTutorialStartsOnPatternZeroWithItsTriggerLeftAlone) {
    // With a single seed, pattern 0 could come up by luck; several seeds show that the level
    // decides it and not the draw.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        kv::Random::Shared().Seed(seed);
        Line line(4, ePATTERN_GENERATION::Random, /*level=*/1);
        EXPECT_EQ(line.manager->startPatternID, 0);
        EXPECT_FALSE(line.Armed(0));
    }
}

TEST(PatternChaining, QueueModeFollowsListOrderWrapsAndCountsLaps) {
    Line line(3, ePATTERN_GENERATION::Queue);
    // No seed is set here, so the start may be any of the three and the expected ids are counted
    // on from it.
    const int start = line.manager->startPatternID;
    int expected = start;
    int laps = 0;
    for (int step = 0; step < 8; ++step) {
        const int behind = expected;
        expected = (expected + 1) % 3;
        // A lap counts when the order wraps to pattern 0, not when it returns to the start. From
        // start 2, eight steps give 0, 1, 2, 0, 1, 2, 0, 1 and three laps; from start 0 they give
        // two.
        if (expected == 0) ++laps;
        line.manager->SetToNextPattern();
        EXPECT_EQ(line.manager->nextPatternId, expected) << step;
        EXPECT_EQ(line.manager->previousPatternId, behind) << step;
        EXPECT_EQ(line.manager->LapCount, laps) << step;
        EXPECT_EQ(line.manager->currentPatternId, 0) << "Queue mode leaves it alone";
        EXPECT_TRUE(line.Armed(expected));
        // Read after the step: the pattern behind must have stayed where it was while the new root
        // was set on its head.
        const kv::Vec3 head = line.HeadOf(behind);
        EXPECT_EQ(line.RootOf(expected), head) << step;
    }
    // The line grows by one pattern length per step, end to end.
    EXPECT_FLOAT_EQ(line.HeadOf(line.manager->nextPatternId).z, kLength * 9);
}

TEST(PatternChaining, RandomModeNeverPicksThePatternUnderTheTrainNorTheOneBehind) {
    kv::Random::Shared().Seed(11);
    Line line(5, ePATTERN_GENERATION::Random);
    std::set<int> seen;
    for (int step = 0; step < 200; ++step) {
        // Both ids must be saved before the step, since the step shifts them along and they are
        // the two the draw has to avoid.
        const int oldCurrent = line.manager->currentPatternId;
        const int oldNext = line.manager->nextPatternId;
        line.manager->SetToNextPattern();
        const int next = line.manager->nextPatternId;
        // In Random mode the previous id takes the old current id, one pattern further back than
        // in Queue mode, where it takes the old next id.
        ASSERT_EQ(line.manager->previousPatternId, oldCurrent);
        ASSERT_EQ(line.manager->currentPatternId, oldNext);
        ASSERT_NE(next, oldCurrent);
        ASSERT_NE(next, oldNext);
        // The accepted draw stays readable in randonNum, so a rejected number must not be left
        // there.
        ASSERT_EQ(line.manager->randonNum, next);
        ASSERT_EQ(line.RootOf(next), line.HeadOf(oldNext));
        seen.insert(next);
    }
    // Two of the five are barred at each step, but the barred pair moves along, so over 200 steps
    // no pattern may be shut out for good.
    EXPECT_EQ(seen.size(), 5u);
}

// With three patterns and two barred, one candidate is left. From start 1 with current id 0 the
// first step gives 2, then 1 and 2 are barred and 0 follows, then 2 and 0 are barred and 1
// follows: 2, 0, 1, and round again. If the start is 0 as well, both barred ids are the same and
// the first step still has two candidates, so it is left out of the recorded order.
TEST(PatternChaining, ThreePatternsAtRandomTurnInAFixedRotation) {
    kv::Random::Shared().Seed(3);
    Line line(3, ePATTERN_GENERATION::Random);
    line.manager->SetToNextPattern();  // the first step avoids the start and the scene's current id
    std::vector<int> order;
    for (int step = 0; step < 9; ++step) {
        line.manager->SetToNextPattern();
        order.push_back(line.manager->nextPatternId);
    }
    for (std::size_t i = 3; i < order.size(); ++i) EXPECT_EQ(order[i], order[i - 3]) << i;
    EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 3).size(), 3u);
}

TEST(PatternChaining, TheDrawOnRequestAvoidsBothIds) {
    Line line(4, ePATTERN_GENERATION::Random);
    for (int i = 0; i < 100; ++i) {
        // The last argument is a count, so the range is 0 to 3; with 1 and 2 barred, only 0 and 3
        // remain.
        const int r = line.manager->RequestToGenerateRandomNumber(1, 2, 4);
        ASSERT_TRUE(r == 0 || r == 3) << r;
        ASSERT_EQ(line.manager->randonNum, r);
    }
}

TEST(PatternChaining, RandomModeWithTooFewPatternsTakesListOrderInsteadOfDrawingForEver) {
    struct Case {
        int count;
        std::vector<int> nexts;  // after each step, starting from pattern 0 at level 1
    } cases[] = {
        {2, {1, 0, 1, 0}},
        {1, {0, 0, 0}},
        {0, {0, 0}},
    };
    for (const Case& c : cases) {
        // Taken before the Line is built, so the warning is counted whether it comes at start-up
        // or at a step. It must appear once per manager, however many steps fall back to list
        // order.
        const std::size_t mark = kv::Log::TotalLines();
        Line line(c.count, ePATTERN_GENERATION::Random, /*level=*/1);
        for (std::size_t i = 0; i < c.nexts.size(); ++i) {
            line.manager->SetToNextPattern();
            // With two patterns the ids alternate; with one or none the id stays 0, and an empty
            // list must not be indexed.
            EXPECT_EQ(line.manager->nextPatternId, c.nexts[i]) << c.count << " step " << i;
        }
        EXPECT_EQ(LogCountSince(mark, "at least three patterns"), 1) << c.count;
        if (c.count == 1) {
            // A lone pattern cannot follow itself: it stays under the train, disarmed.
            EXPECT_EQ(line.RootOf(0), kv::Vec3(0, 0, 0));
            // At level 1 start-up leaves this trigger off, so finding it on would mean that a step
            // had armed it.
            EXPECT_FALSE(line.Armed(0));
        }
    }
}

TEST(PatternChaining, OnlyThePlayersTrainChainsAndATriggerFiresOncePerPlacement) {
    kv::Random::Shared().Seed(5);
    Line line(4, ePATTERN_GENERATION::Queue);
    const int start = line.manager->startPatternID;
    // Carries neither the name nor the tag of the player's train, so it stands for other traffic
    // rolling over the trigger.
    kv::GameObject* car = line.h.Make("Car");
    std::size_t mark = kv::Log::TotalLines();
    line.Cross(start, car);
    // The handler writes its line before it looks at who entered, so the count proves that the
    // event arrived and was then turned down.
    EXPECT_EQ(LogCountSince(mark, "check next track...."), 1);
    EXPECT_EQ(line.manager->nextPatternId, start);
    // A foreign crossing must not use up the trigger, or the player's train would find it spent
    // and the line would end.
    EXPECT_TRUE(line.Armed(start));

    line.Cross(start, line.train);
    const int next = (start + 1) % 4;
    EXPECT_EQ(line.manager->nextPatternId, next);
    EXPECT_FALSE(line.Armed(start));
    line.Cross(start, line.train);  // the engine's physics would not even deliver this
    EXPECT_EQ(line.manager->nextPatternId, next) << "a spent trigger only writes its line";
}

TEST(PatternChaining, InLevelModeTheTriggerAsksTheLevelBuilderInstead) {
    Line line(3, ePATTERN_GENERATION::Queue);
    // Set after the Line is built, because start-up leaves the flag false. It is static, so it has
    // to be cleared again below for the tests that follow.
    levelManager::LevelMode = true;
    const int before = line.manager->nextPatternId;
    line.Cross(line.manager->startPatternID, line.train);
    // An EXPECT and not an ASSERT: a failure here must still reach the line that clears the flag.
    EXPECT_EQ(line.manager->nextPatternId, before);
    levelManager::LevelMode = false;
}

TEST(PatternChaining, AReusedPatternComesBackFresh) {
    Line line(3, ePATTERN_GENERATION::Queue);
    PatternScript* p = line.patterns[1];
    kv::GameObject& root = p->gameObject();
    kv::GameObject* stop = line.h.Make("StationStop", &root);
    auto* stopBox = stop->AddComponent<kv::BoxCollider>();
    kv::GameObject* marker = line.h.Make("StopMarker", &root);
    kv::GameObject* blocker = line.h.Make("RoadBlocker", &root);
    kv::GameObject* horn = line.h.Make("HornZone", &root);
    kv::GameObject* crowdHorn = line.h.Make("CrowdHorn", &root);
    kv::GameObject* junctionStart = line.h.Make("JunctionStart", &root);
    kv::GameObject* figure = line.h.Make("Passenger", &root);
    figure->transform().localPosition = {2, 0, 40};
    p->_stationInfo._StationTrigger = stopBox;
    p->_stationInfo._StationStopPoint = marker;
    p->_stationInfo._StationRoadBlocker = blocker;
    // Entries are filled only in part, here with no gate object, so the reset also has to cope
    // with null members.
    p->_RoadCrossingInfo.push_back({horn, nullptr});
    p->_CrowdCrossingInfo.push_back({crowdHorn});
    p->_scrTrackChange.push_back({nullptr, junctionStart});
    p->_characterInfo.push_back({figure, {}});
    // What the pattern records when it is created.
    p->_characterInfo[0]._InitialPosition = figure->transform().localPosition;

    // The train drove through: the run spent and moved everything.
    stopBox->setEnabled(false);
    for (kv::GameObject* o : {marker, blocker, horn, crowdHorn, junctionStart, figure})
        o->SetActive(false);
    figure->transform().localPosition = {9, 0, 90};

    // Steps at least once even if pattern 1 was the start, since the reset belongs to placing a
    // pattern. In list order of three this takes at most three steps.
    do line.manager->SetToNextPattern();
    while (line.manager->nextPatternId != 1);
    EXPECT_TRUE(stopBox->enabled());
    for (kv::GameObject* o : {marker, blocker, horn, crowdHorn, junctionStart, figure})
        EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_EQ(figure->transform().localPosition, kv::Vec3(2, 0, 40));
}

TEST(PatternChaining, CharactersRememberWhereTheyStoodWhenThePatternIsBuilt) {
    EngineHarness h;
    kv::GameObject* root = h.Make("Pattern");
    kv::GameObject* figure = h.Make("Passenger", root);
    figure->transform().localPosition = {1, 2, 3};
    // Switched off before the script is added, so the character list can be filled before the
    // creation step reads it.
    root->SetActive(false);
    auto* p = root->AddComponent<PatternScript>();
    p->_characterInfo.push_back({figure, {}});
    root->SetActive(true);  // created when first active
    h.Frames(1);
    EXPECT_EQ(p->_characterInfo[0]._InitialPosition, kv::Vec3(1, 2, 3));
}

TEST(PatternChaining, TheSkyIsThePatternsOwnAndAMissingEntryLeavesItAlone) {
    Line line(3, ePATTERN_GENERATION::Queue);
    line.manager->ApplySky(2);
    EXPECT_FLOAT_EQ(line.sky->skyTopColor.x, 0.2f);
    line.manager->skyboxes[1].fogColor = {0.5f, 0.1f, 0.1f, 1};
    line.manager->ApplySky(1);
    EXPECT_FLOAT_EQ(line.sky->fogColor.x, 0.5f);
    // Three entries make 0 to 2 the valid range. An index past the end or below zero must leave
    // the last sky, that of pattern 1 with red 0.1, in place.
    line.manager->ApplySky(7);
    line.manager->ApplySky(-1);
    EXPECT_FLOAT_EQ(line.sky->skyTopColor.x, 0.1f);
}

TEST(PatternChaining, AmbientEffectsByPatternAndNeverInATunnel) {
    Line line(6, ePATTERN_GENERATION::Random);
    kv::GameObject* rain = line.h.Make("Rain");
    kv::GameObject* leaves = line.h.Make("Leaves");
    // The order matters: the manager picks by position, so rain has to be entry 0 and leaves entry
    // 1.
    line.manager->particles = {rain, leaves};
    struct Case {
        int pattern;
        kv::GameObject* effect;
    } cases[] = {{0, leaves}, {1, leaves}, {3, leaves}, {2, rain}, {4, nullptr}, {5, nullptr}};
    for (const Case& c : cases) {
        int shown = 0;
        for (int i = 0; i < 400; ++i) {
            // Each request must also clear the effect of the one before. If a failed draw left it
            // on, the count would run towards 400 and break the upper bound below.
            line.manager->RequestToEnableEffect(c.pattern, false);
            for (kv::GameObject* o : {rain, leaves})
                if (o->activeSelf()) {
                    ASSERT_EQ(o, c.effect) << c.pattern;
                    ++shown;
                }
        }
        if (c.effect) {
            // The expected count is 196 with a spread of about 10, so the limits lie more than
            // five spreads away and hold without a fixed seed.
            EXPECT_GT(shown, 140) << c.pattern;  // 49 in 100 of 400
            EXPECT_LT(shown, 250) << c.pattern;
        } else {
            EXPECT_EQ(shown, 0) << c.pattern;
        }
        for (int i = 0; i < 50; ++i) {
            // The draw would show an effect about half the time, so fifty requests in a row
            // without one show that the tunnel flag overrules it.
            line.manager->RequestToEnableEffect(c.pattern, true);
            ASSERT_FALSE(rain->activeSelf() || leaves->activeSelf());
        }
    }
}

TEST(PatternChaining, ALongRunReusesTheSamePatternsAndKeepsTheSceneBounded) {
    kv::Random::Shared().Seed(99);
    for (ePATTERN_GENERATION mode : {ePATTERN_GENERATION::Random, ePATTERN_GENERATION::Queue}) {
        Line line(4, mode);
        line.h.Frames(2);
        // Counted after start-up has settled, so what the manager creates once for itself is not
        // taken for growth.
        const std::size_t objects = line.h.world().ObjectCount();
        const std::size_t components = line.h.world().ComponentCount();
        // About two hours of driving at a pattern every 15 s, with frames in between.
        for (int step = 0; step < 500; ++step) {
            // Crosses the newest pattern each time, so the chain goes on only if every placement
            // arms its trigger again.
            line.Cross(line.manager->nextPatternId, line.train);
            line.h.Frames(1);
        }
        EXPECT_EQ(line.h.world().ObjectCount(), objects);
        EXPECT_EQ(line.h.world().ComponentCount(), components);
        // The last pattern placed really is 500 lengths further on.
        EXPECT_FLOAT_EQ(line.RootOf(line.manager->nextPatternId).z, kLength * 500);
    }
}

// The content check, on a folder holding one scene per case.
TEST(PatternChaining, TheValidatorRefusesARandomChainOfFewerThanThreePatterns) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "kv_pattern_check";
    // Clears what a broken-off run may have left, since scenes from it could add errors of their
    // own.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    struct Case {
        const char* name;
        // Holds raw JSON, so names carry their own quotes and the number does not. The cases show
        // that a missing mode and the number 0 both count as Random.
        const char* mode;  // nullptr = left out
        int patterns;
        bool refused;
    } cases[] = {{"RandomTwo", "\"Random\"", 2, true},
                 {"DefaultTwo", nullptr, 2, true},
                 {"NumberZero", "0", 1, true},
                 {"RandomThree", "\"Random\"", 3, false},
                 {"QueueTwo", "\"Queue\"", 2, false}};
    std::string list;
    for (const Case& c : cases) {
        list += std::string(list.empty() ? "" : ",") + "\"" + c.name + "\"";
        std::string objects, refs;
        for (int i = 0; i < c.patterns; ++i) {
            // Starts with a comma because the Chain object always comes first in the array; the
            // references below need one only between entries.
            objects += ",{\"name\":\"P" + std::to_string(i) +
                       "\",\"components\":[{\"type\":\"PatternScript\"}]}";
            refs += std::string(i ? "," : "") + "\"P" + std::to_string(i) + "\"";
        }
        std::string mode = c.mode ? std::string(",\"PatternsGeneration\":") + c.mode : "";
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the check reads it.
        std::ofstream(root / "scenes" / (std::string(c.name) + ".json"))
            << "{\"name\":\"" << c.name << "\",\"objects\":[{\"name\":\"Chain\",\"components\":"
            << "[{\"type\":\"PatternManager\"" << mode << ",\"Patterns\":[" << refs << "]}]}"
            << objects << "]}";
    }
    std::ofstream(root / "scenes.json") << "{\"scenes\":[" << list << "]}";
    const std::vector<kv::ContentError> errors = kv::ContentValidator::Check(root);
    for (const Case& c : cases) {
        bool found = false;
        // One check covers the whole folder, so errors are matched to cases by file name; no case
        // name may therefore be contained in another.
        for (const kv::ContentError& e : errors)
            if (e.file.find(c.name) != std::string::npos &&
                e.message.find("at least 3 patterns") != std::string::npos) {
                found = true;
                // The error has to point at the object that holds the manager, not at one of the
                // patterns it lists.
                EXPECT_EQ(e.objectPath, "Chain");
            }
        EXPECT_EQ(found, c.refused) << c.name;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace kovalane

namespace kovalane {
namespace {

// The physics world must see a chained pattern where it now stands: its
// volumes and rails have no body and are only read when told.
TEST(PatternChaining, PhysicsFindsAChainedPatternWhereItWasPlaced) {
    Line line(3, ePATTERN_GENERATION::Queue);
    const int next = (line.manager->startPatternID + 1) % 3;
    kv::GameObject* post = line.h.Make("Post", &line.patterns[next]->gameObject());
    post->transform().localPosition = {0, 1, 10};
    post->AddComponent<kv::BoxCollider>()->size = {2, 2, 2};
    // Lets the physics world take in the post at its parked place first, so an entry that was not
    // refreshed would be left behind there.
    line.h.Frames(1);
    line.manager->SetToNextPattern();
    const kv::Vec3 expected = line.RootOf(next) + kv::Vec3(0, 1, 10);
    ASSERT_EQ(expected, kv::Vec3(0, 1, kLength + 10));
    kv::RaycastHit hit;
    // No frame runs between the placing and this ray, so the step itself must refresh the physics.
    // The ray starts at y 21 and meets the top of the 2 m box at y 2, well within its reach of 40
    // m.
    ASSERT_TRUE(kv::Physics::Raycast(expected + kv::Vec3(0, 20, 0), {0, -1, 0}, &hit, 40));
    EXPECT_EQ(hit.object.get(), post);
}

}  // namespace
}  // namespace kovalane

namespace kovalane {
namespace {

// A body on the rails drives through the chaining triggers for a minute:
// each crossing lays the next pattern in time and the rails join, so the
// train never runs off the end of the line.
TEST(PatternChaining, ATrainDrivesOnForEverAcrossChainedPatterns) {
    for (ePATTERN_GENERATION mode : {ePATTERN_GENERATION::Queue, ePATTERN_GENERATION::Random}) {
        kv::Random::Shared().Seed(21);
        Line line(4, mode);
        for (PatternScript* p : line.patterns) {
            auto* rails = line.h.Make("Track", &p->gameObject())->AddComponent<kv::RailTrack>();
            kv::RailPiece straight;
            // Equal to the head's distance, so the end of one rail meets the start of the next; a
            // shorter piece would leave a gap at each join.
            straight.length = kLength;
            rails->pieces = {straight};
        }
        kv::GameObject* train = line.train;
        train->transform().localPosition =
            line.RootOf(line.manager->startPatternID) + kv::Vec3(0, 0, 5);
        auto* body = train->AddComponent<kv::Rigidbody>();
        body->mass = 1000;
        auto* wheel = train->AddComponent<kv::RailWheel>();
        wheel->radius = 0;
        train->AddComponent<kv::BoxCollider>()->size = {2, 2, 4};
        // Gives the wheel time to find the rail before the train moves.
        line.h.Frames(3);
        ASSERT_TRUE(wheel->IsOnRail());
        // The only push the train gets. Sixty seconds at 30 m/s would make 1800 m, and the 1600
        // asked for below allows for losses on the way.
        body->setVelocity({0, 0, 30});
        line.h.Seconds(60);
        EXPECT_TRUE(wheel->IsOnRail()) << int(mode);
        const float z = train->transform().position().z;
        EXPECT_GT(z, 1600.0f) << int(mode);
        // The pattern ahead is always the one attached at the end of the train's pattern.
        const int ahead = line.manager->nextPatternId;
        EXPECT_GT(line.RootOf(ahead).z, z) << int(mode);
        EXPECT_LT(line.RootOf(ahead).z, z + kLength) << int(mode);
        if (mode == ePATTERN_GENERATION::Queue) {
            // Past 1600 m the train is on the sixth pattern, so at least five steps were made; in
            // a queue of four that must pass pattern 0.
            EXPECT_GE(line.manager->LapCount, 1);
        }
    }
}

}  // namespace
}  // namespace kovalane

namespace kovalane {
namespace {

// The reset reaches the game's own junction, crossing gate and signal through
// their registered operations: points back on the default route, the gate
// armed again, the signal back to its starting red; an entry without the
// component is skipped.
TEST(PatternChaining, AReusedPatternPutsItsPointsBackArmsItsGateAndResetsItsSignal) {
    Line line(3, ePATTERN_GENERATION::Queue);
    PatternScript* p = line.patterns[2];
    kv::GameObject* junction = line.h.Make("Junction", &p->gameObject());
    kv::GameObject* current = line.h.Make("CurrentTrack", junction);
    kv::GameObject* branch = line.h.Make("NewTrack", junction);
    // The colliders below each track show which route is in force, since the points switch them on
    // and off.
    auto* mainRoute = line.h.Make("Main", current)->AddComponent<kv::BoxCollider>();
    auto* branchRoute = line.h.Make("Branch", branch)->AddComponent<kv::BoxCollider>();
    auto* points = junction->AddComponent<TrackChangeHandler>();
    points->_CurrentTrack = &current->transform();
    points->_NewTrack = &branch->transform();
    kv::GameObject* gateObject = line.h.Make("Gate", &p->gameObject());
    auto* gate = gateObject->AddComponent<OnTriggerFunctionalities>();
    gate->_ArrayOfSceneObjects = {line.h.Make("ArmL", gateObject), line.h.Make("ArmR", gateObject)};
    kv::GameObject* signalObject = line.h.Make("Signal", &p->gameObject());
    auto* signal = signalObject->AddComponent<TrainSignalHandler>();
    p->_scrTrackChange.push_back({junction, nullptr});
    p->_RoadCrossingInfo.push_back({nullptr, gateObject});
    p->_AISignalHandler.push_back(signalObject);
    // Has no TrainSignalHandler, so the reset must pass over it without failing.
    p->_AISignalHandler.push_back(line.h.Make("NoSignalHere"));
    // Start-up of the new components has to come before the changes below, or it could set the
    // very states that the reset is meant to restore.
    line.h.Frames(2);
    signal->mCurrentSignal = e_TRAIN_SIGNAL::Green;  // the other train went by

    points->OnChangeTrackClick();                // the player took the branch
    gate->mTriggerState = eTRIGGER_STATE::None;  // and the gate closed behind the train
    // Makes sure that the points really moved; otherwise the checks after the reset would pass
    // with nothing restored.
    ASSERT_FALSE(mainRoute->enabled());
    ASSERT_TRUE(branchRoute->enabled());

    // Pattern 2 may be the start, so the loop steps first and then goes on until the queue places
    // it again.
    do line.manager->SetToNextPattern();
    while (line.manager->nextPatternId != 2);
    EXPECT_TRUE(mainRoute->enabled());
    EXPECT_FALSE(branchRoute->enabled());
    EXPECT_EQ(gate->mTriggerState, eTRIGGER_STATE::HornGateClose);
    EXPECT_EQ(signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);
}

}  // namespace
}  // namespace kovalane
