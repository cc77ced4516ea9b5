// How a race is decided: the finish line, a race signal passed at red and a
// crash, for either train; once decided, nothing changes the verdict.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/physics/RailWheel.h"
#include "engine/scene/World.h"

namespace kovalane::race_testing {
namespace {

// The action receives the handler of the train that acts, so one function serves both trains and
// only the expected result differs.
struct VerdictCase {
    const char* name;
    bool opponentActs;
    std::function<void(RaceScene&, TrainCollisionMultiPlayerHandler&)> act;
    int result;  // 1 the player won, 2 the player lost
};

// A signal run arrives as a trigger entry on the exit volume, while the finish and a crash arrive
// as collisions told apart by their tag.
void SignalRun(RaceScene& s, TrainCollisionMultiPlayerHandler& h) {
    h.OnTriggerEnter(RaceScene::At(s.Volume("ExitVolume", eTRIGGER_STATE::TrainSignalAlertExitMP)));
}
void Finish(RaceScene& s, TrainCollisionMultiPlayerHandler& h) {
    h.OnCollision(s.Hit("RaceWin"));
}
void Crash(RaceScene& s, TrainCollisionMultiPlayerHandler& h) {
    h.OnCollision(s.Hit("Obstacle"));
}

TEST(RaceVerdict, EachWayOfEndingTheRace) {
    const std::vector<VerdictCase> cases = {
        {"the player crosses the finish first", false, Finish, 1},
        {"the opponent crosses the finish first", true, Finish, 2},
        {"the player runs a red race signal", false, SignalRun, 2},
        {"the opponent runs a red race signal", true, SignalRun, 1},
        {"the player crashes", false, Crash, 2},
        {"the opponent crashes", true, Crash, 1},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaceScene s;
        // Taken before the action, so the counts below cover only the lines logged by this case.
        const std::size_t mark = kv::Log::TotalLines();
        c.act(s, *(c.opponentActs ? s.opponent.handler : s.player.handler));
        EXPECT_EQ(s.race->raceResult, c.result);
        EXPECT_EQ(LogCountSince(mark, c.result == 1 ? "--Race won: " : "--Race lost: "), 1);
        // Whatever the other train does next, the race stays decided: a second
        // verdict would pay the prize twice or turn a win into a loss.
        RaceTrain& other = c.opponentActs ? s.player : s.opponent;
        // One of these two follow-ups would give the opposite verdict by itself, whichever way the
        // case went. After a player's win by finishing, the opponent's finish would give 2; after
        // the player's red signal, the opponent's signal run would give 1.
        Finish(s, *other.handler);
        SignalRun(s, *other.handler);
        EXPECT_EQ(s.race->raceResult, c.result);
        // Both kinds of line are added up, so a second verdict fails here whether it repeats the
        // first or contradicts it.
        EXPECT_EQ(LogCountSince(mark, "--Race won: ") + LogCountSince(mark, "--Race lost: "), 1);
    }
}

TEST(RaceVerdict, ACrashFreesTheTrainAndMarksTheWreckForTheCamera) {
    RaceScene s;
    auto* wheel = s.opponent.engineBody->gameObject().AddComponent<kv::RailWheel>();
    (void)wheel;
    s.opponent.handler->OnCollision(s.Hit("Obstacle", {14, 1, 640}));
    EXPECT_EQ(s.opponent.engineBody->constraints, kv::RigidbodyConstraints::None);
    // The crash view's mark stands at the hit on its own, not on the tumbling engine.
    kv::GameObject* view = kv::World::Current()->FindByName("LevelFailedCameraView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_NEAR(view->transform().position().z, 640, 1e-3);
    EXPECT_NEAR(view->transform().position().x, 14, 1e-3);
    // The player's train is untouched by the other train's crash.
    EXPECT_EQ(s.player.engineBody->constraints, kv::RigidbodyConstraints::FreezePositionY);
}

TEST(RaceVerdict, CollisionsCountOnlyWhileTheRaceIsRunning) {
    struct When {
        const char* name;
        std::function<void(RaceScene&)> arrange;
    };
    const std::vector<When> cases = {
        {"during the search", [](RaceScene& s) { s.race->isAIEnabled = false; }},
        {"during the fly-by",
         [](RaceScene&) {
             GlobalVariables::SetRunState(eGAME_STATE::InitialDelay, "test set-up");
         }},
        {"after the timer ended the run",
         [](RaceScene&) { GlobalVariables::SetRunState(eGAME_STATE::LevelFailed, "test set-up"); }},
        {"after the run was won",
         [](RaceScene&) {
             GlobalVariables::SetRunState(eGAME_STATE::LevelComplete, "test set-up");
         }},
    };
    for (const When& c : cases) {
        SCOPED_TRACE(c.name);
        RaceScene s;
        c.arrange(s);
        Finish(s, *s.player.handler);
        Crash(s, *s.opponent.handler);
        EXPECT_EQ(s.race->raceResult, 0);
        EXPECT_EQ(s.player.engineBody->constraints, kv::RigidbodyConstraints::FreezePositionY);
    }
}

TEST(RaceVerdict, ASignalRunAfterTheRunEndedChangesNothing) {
    RaceScene s;
    GlobalVariables::SetRunState(eGAME_STATE::LevelFailed,
                                 "test set-up");  // the race timer ran out
    SignalRun(s, *s.opponent.handler);
    EXPECT_EQ(s.race->raceResult, 0);
}

TEST(RaceVerdict, OtherTagsAreNotRaceEvents) {
    RaceScene s;
    // Both hits go through the same collision call as a finish or a crash, so the tag alone has to
    // keep them from deciding the race.
    s.player.handler->OnCollision(s.Hit("Untagged"));
    s.player.handler->OnCollision(s.Hit("TrainDriver"));
    EXPECT_EQ(s.race->raceResult, 0);
}

}  // namespace
}  // namespace kovalane::race_testing
