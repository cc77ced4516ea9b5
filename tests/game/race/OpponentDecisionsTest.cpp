// The opponent's choices by intelligence level: junctions (seeded rolls),
// timed race signals and station sides; the player's train never decides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Random.h"

namespace kovalane::race_testing {
namespace {

// The first seed whose first junction roll falls on the wanted side of 25.
std::uint64_t SeedRolling(bool below25) {
    // The search starts at seed 1 and has no upper bound, so it ends only on a match. It tests the
    // same first draw, Range(0, 100), that the junction test later expects from the handler, and
    // gives the same seed on each run.
    for (std::uint64_t s = 1;; ++s) {
        kv::Random r(s);
        if ((r.Range(0, 100) < 25) == below25) return s;
    }
}

struct JunctionCase {
    int level;
    bool unluckyRoll;  // a roll of 0..24
    bool follows;
};

// Levels 1 and 2 miss the junction on a roll below 25, while levels 3 and 4 follow it on either
// roll. The roll is made predictable by seeding the shared generator, and the decision itself is
// read from the log lines the handler leaves behind.
TEST(OpponentDecisions, JunctionsByLevelAndRoll) {
    const std::vector<JunctionCase> cases = {
        {1, true, false}, {1, false, true}, {2, true, false}, {2, false, true},
        {3, true, true},  {3, false, true}, {4, true, true},  {4, false, true},
    };
    for (const JunctionCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) +
                     (c.unluckyRoll ? ", roll below 25" : ", roll 25 or more"));
        RaceScene s(c.level);
        const std::uint64_t seed = SeedRolling(c.unluckyRoll);
        // Seeding comes after the scene is built, so any number drawn during construction cannot
        // use up the roll under test.
        kv::Random::Shared().Seed(seed);
        // A second generator with the same seed yields the same first number, which lets the exact
        // roll be compared without drawing from the shared sequence.
        kv::Random expected(seed);
        TriggerPropertiesForTrain* v =
            s.Volume("StartVolume", eTRIGGER_STATE::DirectionChangeEnable);
        v->mDirection = eDIRECTION_TO_CHANGE::Right;
        // A decoy arrow pointing the other way fools the display, never the driver.
        v->mb_IsFakeDirectionAvalaiable = true;
        v->mFakeDirection = eDIRECTION_TO_CHANGE::Left;
        // Taken just before the trigger, so the log checks below see only lines written from here
        // on.
        const std::size_t mark = kv::Log::TotalLines();
        s.opponent.handler->OnTriggerEnter(RaceScene::At(v));
        EXPECT_EQ(s.opponent.handler->chancesToFail, expected.Range(0, 100));
        // The controller's pending request takes the decoy's Left, not the real Right. It is still
        // Left after a followed junction, because the opponent's Right does not match it and so
        // does not spend it.
        EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
        EXPECT_EQ(LogHasSince(mark, "--:ChangeAIDirection:=Right"), c.follows);
        EXPECT_EQ(LogHasSince(mark, "--So AI Direction Fials"), !c.follows);
        EXPECT_FALSE(LogHasSince(mark, "--:ChangeAIDirection:=Left"));
    }
}

TEST(OpponentDecisions, ThePlayersTrainNeverDecidesForTheOpponent) {
    RaceScene s(1);
    TriggerPropertiesForTrain* junction =
        s.Volume("StartVolume", eTRIGGER_STATE::DirectionChangeEnable);
    junction->mDirection = eDIRECTION_TO_CHANGE::Left;
    TriggerPropertiesForTrain* station =
        s.Volume("SideBoard", eTRIGGER_STATE::LeftTrainStationTrigger);
    const std::size_t mark = kv::Log::TotalLines();
    s.player.handler->OnTriggerEnter(RaceScene::At(junction));
    s.player.handler->OnTriggerEnter(RaceScene::At(station));
    // Three seconds is longer than the two-second brake delay, so a brake wrongly scheduled by the
    // player's train would have shown by now.
    s.h.Seconds(3);
    EXPECT_FALSE(LogHasSince(mark, "--Ai check.."));
    EXPECT_FALSE(LogHasSince(mark, "ChangeAIDirection"));
    EXPECT_FALSE(s.gm->mb_IsAIBreak);
    // The shared run controller still learns the junction and the platform side.
    EXPECT_EQ(s.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
    EXPECT_TRUE(s.gm->mb_IsStationLeftSide);
}

// Every level brakes two seconds after the alert and drives on at its own
// throttle when the signal clears.
TEST(OpponentDecisions, RaceSignalBrakesAfterTwoSecondsAndResumesAtTheLevelsThrottle) {
    // Indexed by level: entry 0 is only padding because the loop starts at 1, so level 1 reads 0.5
    // and level 2 reads 0.7.
    const float throttles[] = {0.5f, 0.7f, 1.0f, 1.0f, 1.0f};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        RaceScene s(level);
        s.gm->f_DiffInSpeed_AI = throttles[level];
        // A six-second hold outlasts the two-second brake delay, leaving a braked stretch from
        // second 2 to second 6.
        TriggerPropertiesForTrain* alert = s.RaceSignal(6);
        auto* signal = alert->GetComponent<TrainSignalHandler>();
        s.opponent.handler->OnTriggerEnter(RaceScene::At(alert));
        EXPECT_EQ(signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);
        EXPECT_FALSE(alert->GetComponent<kv::BoxCollider>()->enabled()) << "the alert fires once";
        // The waits add up to 1.9, 2.1, 5.9 and 6.1 seconds, one check on each side of the brake
        // and of the green signal. Changing one wait shifts all the later ones.
        s.h.Seconds(1.9);
        EXPECT_FALSE(s.gm->mb_IsAIBreak) << "still driving";
        s.h.Seconds(0.2);
        EXPECT_TRUE(s.gm->mb_IsAIBreak);
        // While braked the throttle reads -1, so the driving value has to be put back when the
        // signal clears.
        EXPECT_EQ(s.gm->f_DiffInSpeed_AI, -1.f);
        s.h.Seconds(3.8);  // 5.9 s after the alert
        EXPECT_TRUE(s.gm->mb_IsAIBreak);
        EXPECT_EQ(signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);
        s.h.Seconds(0.2);
        EXPECT_EQ(signal->mCurrentSignal, e_TRAIN_SIGNAL::Green);
        EXPECT_FALSE(s.gm->mb_IsAIBreak);
        EXPECT_FLOAT_EQ(s.gm->f_DiffInSpeed_AI, throttles[level]);
    }
}

// A signal that clears before the brake would bite must not leave the
// opponent braked for the rest of the race.
TEST(OpponentDecisions, ASignalShorterThanTheBrakeDelayStillLetsTheOpponentGo) {
    RaceScene s(3);
    TriggerPropertiesForTrain* alert = s.RaceSignal(1);
    s.opponent.handler->OnTriggerEnter(RaceScene::At(alert));
    // The signal clears at second 1 and the brake would be due at second 2, so 2.5 seconds passes
    // both. A brake still applied at second 2 would have no later green signal to release it.
    s.h.Seconds(2.5);
    EXPECT_FALSE(s.gm->mb_IsAIBreak);
    EXPECT_FLOAT_EQ(s.gm->f_DiffInSpeed_AI, 1.f);
}

// Unlike a race signal, a station side has nothing that clears it, so the brake must hold. Each
// side gets a fresh scene, since the first pass leaves its opponent braked.
TEST(OpponentDecisions, AStationSideBrakesTheOpponentForGood) {
    for (eTRIGGER_STATE side :
         {eTRIGGER_STATE::LeftTrainStationTrigger, eTRIGGER_STATE::RightTrainStationTrigger}) {
        RaceScene s(4);
        s.gm->f_DiffInSpeed_AI = 1;
        TriggerPropertiesForTrain* board = s.Volume("SideBoard", side);
        s.opponent.handler->OnTriggerEnter(RaceScene::At(board));
        EXPECT_EQ(s.gm->mb_IsStationLeftSide, side == eTRIGGER_STATE::LeftTrainStationTrigger);
        s.h.Seconds(2.1);
        EXPECT_TRUE(s.gm->mb_IsAIBreak);
        // A further minute gives any delayed release ample time to show itself.
        s.h.Seconds(60);
        EXPECT_TRUE(s.gm->mb_IsAIBreak);
        EXPECT_EQ(s.gm->f_DiffInSpeed_AI, -1.f);
    }
}

TEST(OpponentDecisions, EachTrainTakesItsOwnSpeedLimit) {
    RaceScene s(3);
    TriggerPropertiesForTrain* board = s.Volume("SpeedBoard", eTRIGGER_STATE::SpeedLimiter);
    board->SpeedLimit = 35;
    s.opponent.handler->OnTriggerEnter(RaceScene::At(board));
    EXPECT_EQ(s.opponent.movement->m_iSpeedLimiterValue, 35);
    // The player never touched the board, so its limit stays at 25, the value it has without any
    // setting by this test.
    EXPECT_EQ(s.player.movement->m_iSpeedLimiterValue, 25);
}

TEST(OpponentDecisions, NothingReactsBeforeTheOpponentExistsButStationAndHornExitsDo) {
    RaceScene s(1);
    s.race->isAIEnabled = false;
    TriggerPropertiesForTrain* board = s.Volume("SpeedBoard", eTRIGGER_STATE::SpeedLimiter);
    board->SpeedLimit = 35;
    TriggerPropertiesForTrain* stop = s.Volume("StopZone", eTRIGGER_STATE::StationStop);
    TriggerPropertiesForTrain* horn = s.Volume("HornZone", eTRIGGER_STATE::Horn);
    TriggerPropertiesForTrain* alert = s.RaceSignal(5);
    // With the opponent not yet enabled, entering has no effect: the limit stays 25, the station
    // flag stays false and the signal stays green.
    for (auto* v : {board, stop, alert}) s.player.handler->OnTriggerEnter(RaceScene::At(v));
    EXPECT_EQ(s.player.movement->m_iSpeedLimiterValue, 25);
    EXPECT_FALSE(s.player.handler->mb_IsStationTriggered);
    EXPECT_EQ(alert->GetComponent<TrainSignalHandler>()->mCurrentSignal, e_TRAIN_SIGNAL::Green);
    // Set by hand because the entry above was ignored; without it the exit would have no flag to
    // clear and the check would prove nothing.
    s.player.handler->mb_IsStationTriggered = true;
    s.player.handler->OnTriggerExit(RaceScene::At(stop));
    s.player.handler->OnTriggerExit(RaceScene::At(horn));
    EXPECT_FALSE(s.player.handler->mb_IsStationTriggered);
    EXPECT_FALSE(horn->gameObject().activeSelf()) << "a horn zone left is spent";
}

}  // namespace
}  // namespace kovalane::race_testing
