/*
 * Drives the level countdown, the reward figures and the upward clock frame by frame and compares
 * the displayed text, colours and flags. The countdown runs only while its update flag is set and
 * the run state is GamePlay, so the tests set both before advancing. At zero a career level fails,
 * while the endless line starts the countdown again; LevelMode decides which.
 */
#include <gtest/gtest.h>

#include "game/assembly/levelManager.h"
#include "game/run/TimerForLevels.h"
#include "game/train/DriveFixture.h"

namespace kovalane::testing {
namespace {

class LevelTimer : public ::testing::Test {
protected:
    // White and red are set as base and alert colours so that the blink test can tell them apart
    // by exact comparison. The text goes on the timer's own object.
    void SetUp() override {
        gm = MakeRunController(h);
        timer = Make<GameTimerHandler>(h, "Timer", [](GameTimerHandler& t) {
            t.BaseColor = kv::Color(1, 1, 1, 1);
            t.AlertColor = kv::Color(1, 0, 0, 1);
        });
        text = timer->gameObject().AddComponent<kv::Text>();
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    }
    // Runs frames until the countdown has dropped to `seconds` or below.
    void RunDownTo(float seconds) {
        // The cap on frames ends the loop if the countdown is standing still, so a broken timer
        // shows up in the checks that follow instead of hanging the run. On return the time may
        // lie up to a frame below the target.
        for (int i = 0; i < 100000 && timer->mf_LevelCompleteTimer > seconds; ++i) h.Frames(1);
    }
    EngineHarness h;
    GamePlayManager* gm = nullptr;
    GameTimerHandler* timer = nullptr;
    kv::Text* text = nullptr;
};

TEST_F(LevelTimer, TimesShowRoundedUpAsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* shown;
    } cases[] = {{90, "01:30"}, {0, "00:00"}, {59, "00:59"}, {600, "10:00"}, {1600, "26:40"}};
    for (const Case& c : cases) {
        timer->UpdateTime(c.seconds);
        EXPECT_EQ(text->text, c.shown);
    }
    // One frame takes less than 0.2 s, so the time is still above 90 and rounds up to 91, shown as
    // 01:31.
    timer->mf_LevelCompleteTimer = 90.2f;
    timer->isTimmerUpdate = true;
    h.Frames(1);
    EXPECT_EQ(text->text, "01:31");
}

TEST_F(LevelTimer, ACareerLevelFailsOnceWhenTimeRunsOut) {
    levelManager::LevelMode = true;
    // The log is shared, so lines are counted from this mark on.
    const std::size_t mark = kv::Log::TotalLines();
    timer->UpdateTime(1);
    timer->isTimmerUpdate = true;
    RunDownTo(0.4f);
    EXPECT_EQ(text->text, "00:01");
    // This runs well past zero, giving the failure many frames in which it could repeat; the count
    // of 1 shows that it does not.
    h.Seconds(1);
    EXPECT_EQ(LogCountSince(mark, "make fail...."), 1);
    EXPECT_TRUE(gm->mb_isTimeUp);
    EXPECT_FALSE(timer->isTimmerUpdate);
    EXPECT_EQ(text->text, "00:00");
}

TEST_F(LevelTimer, AFrameThatOvershootsZeroShowsZeroNotANegativeTime) {
    levelManager::LevelMode = true;
    timer->mf_LevelCompleteTimer = -2.5f;  // a long hitch swallowed the last seconds
    timer->isTimmerUpdate = true;
    h.Frames(1);
    EXPECT_EQ(text->text, "00:00");
    // Rounding -2.5 up would still give -2, so the time has to be held at zero before it is split
    // into minutes and seconds.
    EXPECT_EQ(timer->min, 0);
    EXPECT_EQ(timer->sec, 0);
}

TEST_F(LevelTimer, TheEndlessCountdownStartsOverInsteadOfFailing) {
    const std::size_t mark = kv::Log::TotalLines();
    timer->UpdateTime(1);
    timer->isTimmerUpdate = true;
    RunDownTo(0.01f);
    h.Frames(1);
    // The fresh countdown is 1600 seconds, 26 minutes and 40 seconds. Two seconds later 1598
    // remain, which shows as 26:38.
    EXPECT_EQ(text->text, "26:40");
    h.Seconds(2);
    EXPECT_TRUE(timer->isTimmerUpdate);
    EXPECT_EQ(text->text, "26:38");
    EXPECT_EQ(LogCountSince(mark, "make fail"), 0);
}

TEST_F(LevelTimer, TheLastFiveSecondsBlinkOncePerSecond) {
    timer->UpdateTime(6);
    timer->isTimmerUpdate = true;
    RunDownTo(5.0f);
    EXPECT_EQ(text->color, kv::Color(1, 0, 0, 1));
    // The colour flips as a whole second is passed: red from 5 to 4, white from 4 to 3, red again
    // below 3. The targets 4.02 and 3.98 sit just either side of one flip.
    RunDownTo(4.02f);
    EXPECT_EQ(text->color, kv::Color(1, 0, 0, 1));
    RunDownTo(3.98f);
    EXPECT_EQ(text->color, kv::Color(1, 1, 1, 1));
    RunDownTo(2.98f);
    EXPECT_EQ(text->color, kv::Color(1, 0, 0, 1));
    timer->UpdateTime(30);  // more time: the alert ends
    h.Frames(1);
    EXPECT_FALSE(timer->isColorChange);
    EXPECT_EQ(text->color, kv::Color(1, 1, 1, 1));
}

TEST_F(LevelTimer, TheCountdownStandsStillOutsidePlay) {
    timer->UpdateTime(30);
    timer->isTimmerUpdate = true;
    for (eGAME_STATE st : {eGAME_STATE::InitialDelay, eGAME_STATE::Station, eGAME_STATE::Pause}) {
        GlobalVariables::SetRunState(st, "test set-up");
        h.Seconds(1);
        // The update flag stays on throughout, so the run state alone holds the time, and exact
        // equality shows that not even one frame was taken off.
        EXPECT_EQ(timer->mf_LevelCompleteTimer, 30.f) << static_cast<int>(st);
    }
}

// For 250 the shares are 125 and 212.5, which becomes 213; for 7 they are 3.5 and 5.95, giving 4
// and 6. The 100 row guards whole results: 85 must not be pushed to 86 by a rounding error.
TEST(LevelData, RewardsAreHalfAndEightyFivePercentRoundedUp) {
    struct Case {
        int most, one, two;
    } cases[] = {{250, 125, 213}, {100, 50, 85}, {0, 0, 0}, {7, 4, 6}};
    EngineHarness h;
    for (const Case& c : cases) {
        LevelData* d =
            Make<LevelData>(h, "LevelData", [&](LevelData& l) { l._iMaximumRewards = c.most; });
        EXPECT_EQ(d->mi_CoinReward1, c.one) << c.most;
        EXPECT_EQ(d->mi_CoinReward2, c.two) << c.most;
        EXPECT_EQ(d->mi_CoinReward3, c.most) << c.most;
    }
}

TEST(TimerForLevels, CountsTheTimeDrivenUpwards) {
    EngineHarness h;
    kv::Text* label = Make<kv::Text>(h, "Elapsed");
    TimerForLevels* t =
        Make<TimerForLevels>(h, "Clock", [&](TimerForLevels& c) { c._text = label; });
    GlobalVariables::SetRunState(eGAME_STATE::InitialDelay, "test set-up");
    h.Seconds(3);
    EXPECT_EQ(t->mf_TimerVal, 0.f);
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    // The clock rounds down, unlike the countdown: 65.5 seconds show as 01 : 05. The extra half
    // second keeps the result clear of a whole second, where one frame could change it.
    h.Seconds(65.5);
    EXPECT_EQ(label->text, "Time - 01 : 05");
}

}  // namespace
}  // namespace kovalane::testing
