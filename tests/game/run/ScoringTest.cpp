// Experience, stars, the end of a run and what it writes to the profile.

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/levels/levelselectionNew.h"
#include "game/run/LevelEnabler.h"
#include "game/run/RunEnding.h"
#include "game/run/RunEventsFixture.h"

namespace kovalane::testing {
namespace {

// Thresholds 500, 850 and 1000, as the level list gives them for a level
// worth 1000 experience.
TEST(Stars, TheCountFollowsTheThresholdsAndShowsOnTheHud) {
    // The thresholds are probed on both sides: 499 gives no star and 500 gives one, so reaching a
    // threshold exactly is enough. 1400 shows that experience beyond the last threshold adds
    // nothing.
    struct Case {
        int xp, stars;
    } cases[] = {{0, 0}, {499, 0}, {500, 1}, {849, 1}, {850, 2}, {999, 2}, {1000, 3}, {1400, 3}};
    // Each case needs its own scene, since a count of three is kept once reached and would spoil
    // any lower case after it.
    for (const Case& c : cases) {
        EventScene s(RunMode::Career);
        // The controller takes its thresholds from the level list values the career scene sets. If
        // these two checks fail, the set-up is at fault and not the star count.
        EXPECT_EQ(s.gm->requiredXP1, 500);
        EXPECT_EQ(s.gm->requiredXP3, 1000);
        s.gm->mi_XPPoint = c.xp;
        s.gm->calculateStarsCountInUpdate();
        EXPECT_EQ(s.gm->unlockedStars, c.stars) << c.xp;
        EXPECT_EQ(s.xp->text, std::to_string(c.xp));
        for (int i = 0; i < 3; ++i)
            if (c.stars > 0) {
                EXPECT_EQ(s.stars[i]->activeSelf(), i < c.stars) << c.xp << " star " << i + 1;
            }
    }
}

// Both halves lose 100 experience, but with different results: 900 falls under the 850 threshold
// and the second star goes, while 1000 falls under its own threshold and the third star stays.
TEST(Stars, PenaltiesLowerTheCountBelowThreeButThreeStarsStay) {
    EventScene s(RunMode::Career);
    s.gm->mi_XPPoint = 900;
    s.gm->calculateStarsCountInUpdate();
    ASSERT_EQ(s.gm->unlockedStars, 2);
    // The stars are checked with neither a frame nor another recount in between, so the penalty
    // itself has to bring the count and the HUD up to date.
    s.gm->OnSignalBroke();  // 800: below the second threshold
    EXPECT_EQ(s.gm->unlockedStars, 1);
    EXPECT_TRUE(s.stars[0]->activeSelf());
    EXPECT_FALSE(s.stars[1]->activeSelf());

    s.gm->mi_XPPoint = 1000;
    s.gm->calculateStarsCountInUpdate();
    ASSERT_EQ(s.gm->unlockedStars, 3);
    // Entering and leaving the zone with no horn click between the two calls is what makes the
    // crossing silent.
    s.gm->OnResetHornBool(true);
    s.gm->OnResetHornBool(false);  // a silent crossing: 900
    EXPECT_EQ(s.gm->mi_XPPoint, 900);
    EXPECT_EQ(s.gm->unlockedStars, 3);
    EXPECT_TRUE(s.stars[2]->activeSelf());
}

// Experience is paid for speeds above 10 that are not over the limit: 30 and 11 pay here, 10 and
// 41 do not. The timer behind it keeps running at speeds that do not pay, which is why the last
// step needs one frame only.
TEST(Experience, ASecondWithinTheLimitEarnsFiveAndTheFirstLegalFramePaysAtOnce) {
    EventScene s(RunMode::Career);
    TrainMovementScript* train = s.train.train;
    train->m_iSpeedLimiterValue = 40;
    // The run controller reads the speed the train measured in the frame before.
    const auto driveAt = [&](float units, double seconds) {
        // Assumes 60 frames a second and rounds to the nearest frame: 3.2 s gives 192, and 1.0 /
        // 60 gives 1 even if the product comes out slightly under it.
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) {
            // Set again before every frame, because the train measures its own speed in the step
            // and a single assignment would be lost after it.
            train->m_fTrainSpeed = units;
            s.h.Frames(1);
        }
    };
    // 3.2 s hold three full seconds, so 3 x 5 = 15. The spare 0.2 s keeps the check away from the
    // edge of a second.
    driveAt(30, 3.2);
    EXPECT_EQ(s.gm->mi_XPPoint, 15);
    driveAt(41, 2);  // over the limit: the timer runs on, nothing is paid
    EXPECT_EQ(s.gm->mi_XPPoint, 15);
    driveAt(10, 1);  // 10 is too slow
    EXPECT_EQ(s.gm->mi_XPPoint, 15);
    // The 3 s without payment are not made good: this frame pays a single 5, from 15 to 20, and
    // not 5 for each second missed.
    driveAt(11, 1.0 / 60);
    EXPECT_EQ(s.gm->mi_XPPoint, 20) << "the overdue second pays on the first legal frame";
    EXPECT_EQ(s.xp->text, "20");
}

TEST(Experience, OnlyCareerLevelsEarnIt) {
    EventScene s(RunMode::Endless);
    // 180 frames are three seconds, time enough for three payments if the mode allowed them.
    for (int f = 0; f < 180; ++f) {
        s.train.train->m_fTrainSpeed = 30;
        s.h.Frames(1);
    }
    EXPECT_EQ(s.gm->mi_XPPoint, 0);
}

// ---- a career level completed ---------------------------------------------------

TEST(CareerComplete, StoresTheBestStarsPaysTheRewardOnceAndUnlocksTheNextLevel) {
    // The three stored results follow different rules. The stars keep the higher of old and new,
    // the reward follows this run's stars even when they are fewer, and the unlock count is the
    // higher of the stored one and the level after this one, up to 10. Index 3 is level 4, so it
    // unlocks 5, but a stored 8 stays 8.
    struct Case {
        int level;  // 0-based index on the level list
        int storedStars, earnedStars;
        int storedUnlocked;
        int starsAfter, reward, unlockedAfter;
    } cases[] = {
        {3, 0, 2, 4, 2, 213, 5},  // a first completion
        {3, 3, 1, 5, 3, 125, 5},  // a poorer replay keeps the stars
        {3, 1, 3, 8, 3, 250, 8},  // replaying an early level never lowers the unlocks
        {9, 0, 0, 10, 0, 0, 10},  // the last level unlocks 10, not 11
    };
    for (const Case& c : cases) {
        EventScene s(RunMode::Career);
        // The open level counts from 0, while the stars key, iCurrentLevel and the unlock count go
        // from 1; hence the c.level + 1 in the checks.
        levelselectionNew::OpenLevelNUm = c.level;
        const std::string key = StarsKeyForLevel(c.level + 1);
        kv::Prefs::SetInt(key, c.storedStars);
        kv::Prefs::SetInt(PrefKeys::TotalLevelsToUnlock, c.storedUnlocked);
        EventScene::SetCoins(1000);
        // The star count is set by hand and does not match the 777 experience, which would be one
        // star by the thresholds. The completion therefore has to use unlockedStars as it stands
        // and not count again.
        s.gm->unlockedStars = c.earnedStars;
        s.gm->mi_XPPoint = 777;
        s.gm->InGameDistance = 2.3484967f;  // shown to two decimals
        // The default career scene has three stations, so three reached is what lets the check
        // find the level finished.
        levelManager::stationsreached = 3;

        // The check is made from the Station state, where the run stands after its last stop.
        GlobalVariables::SetRunState(eGAME_STATE::Station, "test set-up");
        s.gm->CheckForLevelComplete();
        const std::string what = "level " + std::to_string(c.level + 1);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete) << what;
        EXPECT_EQ(GlobalVariables::iCurrentLevel, c.level + 1) << what;
        EXPECT_EQ(kv::Prefs::GetInt(key), c.starsAfter) << what;
        EXPECT_EQ(s.gm->coinsColledted, c.reward) << what;
        EXPECT_EQ(EventScene::StoredCoins(), 1000 + c.reward) << what;
        EXPECT_EQ(GameManager::totalCoins, 1000 + c.reward) << what;
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::TotalLevelsToUnlock), c.unlockedAfter) << what;
        // The panel and the hidden HUD are checked before any frame runs: only the numbers in the
        // pop-up arrive later, not the pop-up itself.
        EXPECT_TRUE(EventScene::Shown(s.complete)) << what;
        EXPECT_FALSE(s.hud->GetComponent<kv::Canvas>()->enabled()) << what;
        EXPECT_FALSE(s.failed->gameObject().activeSelf()) << what;

        s.h.Seconds(0.6);  // the pop-up is filled half a second later
        EXPECT_EQ(s.TextOf("LC_XPEarned"), "777") << what;
        EXPECT_EQ(s.TextOf("_LC_Distance"), "2.35") << what;
        EXPECT_EQ(s.TextOf("LC_RewardEarned"), std::to_string(c.reward)) << what;
        EXPECT_EQ(s.TextOf("LC_TotalCoins"), std::to_string(1000 + c.reward))
            << what << ": the balance with the reward in it";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.lcStars[i]->enabled(), i < c.earnedStars) << what << " star " << i + 1;
        // Five more seconds give a repeated or delayed payment time to show up in the balance.
        s.h.Seconds(5);
        EXPECT_EQ(EventScene::StoredCoins(), 1000 + c.reward) << what << ": paid once";
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete) << what;
    }
}

TEST(CareerComplete, ThePopUpStarsPopInFromLargeToTheirOwnSize) {
    EventScene s(RunMode::Career);
    kv::Transform& star = s.lcStars[0]->transform();
    // The pop-in has to end at the size the star had before, so that size is set to a known value
    // before SetXPandStarsCount starts the effect.
    star.localScale = kv::Vec3(1, 1, 1);
    s.gm->unlockedStars = 1;
    s.gm->SetXPandStarsCount();
    // One frame in, the star is still larger than its own size, which shows the direction of the
    // effect; 0.2 s later it must have settled.
    s.h.Frames(1);
    EXPECT_GT(star.localScale.x, 1.f);
    s.h.Seconds(0.2);
    EXPECT_NEAR(star.localScale.x, 1.f, 1e-4f);
    EXPECT_NEAR(star.localScale.z, 1.f, 1e-4f);
}

// ---- a race won --------------------------------------------------------------------

TEST(RaceWon, PaysTheTiersPrizeOnceAndShowsTheBalanceFromBeforeIt) {
    EventScene s(RunMode::Race);
    // pathIndex counts from 0 into the profile's prizes {400, 800, 1500}, so the stored balance
    // goes from 300 to 1100.
    GameManager::pathIndex = 1;  // the 800 tier
    EventScene::SetCoins(300);
    s.gm->OnLevelCompleted();
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
    EXPECT_TRUE(s.gm->mb_isLevelWin);
    EXPECT_EQ(EventScene::StoredCoins(), 1100);
    EXPECT_EQ(s.TextOf("LC_RewardEarned"), "800");
    EXPECT_TRUE(EventScene::Shown(s.complete));
    // The stored balance is already 1100 here, so the 300 in the pop-up has to be a value kept
    // from before the prize was added.
    s.h.Seconds(1.6);
    EXPECT_EQ(s.TextOf("LC_TotalCoins"), "300");

    // The race is decided: later verdicts, winning or losing, change nothing.
    s.gm->OnLevelCompleted();
    // A loss reported after the win must not turn the state to LevelFailed or open the second
    // panel over the first, so the guard has to cover both kinds of verdict.
    s.gm->OnLevelFailed();
    s.h.Seconds(1);
    EXPECT_EQ(EventScene::StoredCoins(), 1100);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
    EXPECT_FALSE(EventScene::Shown(s.failed));
}

// The reverse order of the test above: the first verdict stands, so the late win must leave the
// coins, the state and mb_isLevelWin as the loss left them.
TEST(RaceWon, AWinAfterTheRaceWasLostPaysNothing) {
    EventScene s(RunMode::Race);
    EventScene::SetCoins(300);
    s.gm->OnLevelFailed();  // the opponent finished first
    // The wait passes the half-second delay, so the failure panel is already open when the late
    // win arrives.
    s.h.Seconds(0.6);
    s.gm->OnLevelCompleted();  // then it ran a red signal
    EXPECT_EQ(EventScene::StoredCoins(), 300);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
    EXPECT_FALSE(s.gm->mb_isLevelWin);
    EXPECT_TRUE(EventScene::Shown(s.failed));
    EXPECT_FALSE(EventScene::Shown(s.complete));
}

// ---- a run failed --------------------------------------------------------------------

TEST(RunFailed, TheFailurePopUpCountsUpTheRunAndTheStoredBalance) {
    EventScene s(RunMode::Endless);
    EventScene::SetCoins(600);
    s.profile->distance = 10;
    s.gm->InGameDistance = 3.456f;
    // The horn pays inside a zone only, so the zone is entered first. The 250 coins go to the run
    // and to the stored 600 alike.
    s.gm->OnResetHornBool(true);
    s.gm->OnHornClick();        // 250 for the run, 850 stored
    // With the flag set the failure is final. Without it, the first failure report of an endless
    // run would open the crash dialog instead.
    s.gm->levelCrashed = true;  // the crash dialog's countdown ran out
    s.gm->OnLevelFailed();
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);
    EXPECT_FALSE(EventScene::Shown(s.failed)) << "half a second first";
    s.h.Seconds(0.55);
    EXPECT_TRUE(EventScene::Shown(s.failed));
    // The profile's 10 plus 3.456 rounded to 3 makes 13. The pop-up shows the same run unrounded,
    // as 3.46.
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::distance), 13);
    EXPECT_EQ(s.gm->_ExitState, static_cast<int>(eGAME_STATE::LevelFailed));
    // The numbers climb to their final values, so the texts are read only once the climb has had
    // time to end.
    s.h.Seconds(2.1);
    EXPECT_EQ(s.TextOf("LF_Coins"), "250");
    EXPECT_EQ(s.TextOf("LF_Distance"), "3.46 Km");
    EXPECT_EQ(s.TextOf("LF_TotalCoins"), "850") << "what is stored, run coins included";
    EXPECT_EQ(s.TextOf("LF_TotalCoins"), std::to_string(EventScene::StoredCoins()));
}

TEST(RunFailed, TheStoredDistanceRoundsHalvesToTheEvenKilometre) {
    // 2.5 and 3.5 are exact in a float, so they are true halves: they go to 2 and 4, where
    // rounding halves up would give 3 and 4. The other two rows are ordinary rounding to the
    // nearest kilometre.
    struct Case {
        float km;
        int added;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {0.49f, 0}, {7.51f, 8}};
    for (const Case& c : cases) {
        EventScene s(RunMode::Endless);
        s.gm->InGameDistance = c.km;
        s.gm->levelCrashed = true;
        s.gm->OnLevelFailed();
        s.h.Seconds(0.6);
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::distance), c.added) << c.km;
    }
}

TEST(RunFailed, ATimeOutSaysSoAndARaceLossStoresNoDistance) {
    {
        EventScene s(RunMode::Career);
        // A time-out needs no levelCrashed to be final, unlike the crashes above, so the flag is
        // left alone here.
        s.gm->mb_isTimeUp = true;
        s.gm->OnLevelFailed();
        s.h.Seconds(0.6);
        EXPECT_EQ(s.TextOf("LF_Title"), "Time Out!");
    }
    {
        EventScene s(RunMode::Race);
        s.gm->InGameDistance = 5;
        s.gm->OnLevelFailed();
        // Long enough for the half-second delay and for the climbing numbers of the other modes,
        // so nothing checked below is merely early.
        s.h.Seconds(2.5);
        EXPECT_TRUE(EventScene::Shown(s.failed));
        // The 5 km driven would be stored as 5 if a race were scored like an endless run.
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::distance), 0);
        EXPECT_EQ(s.gm->_LF_Coins.get(), nullptr) << "a race has no run coins to show";
    }
}

// The result pop-ups' titles name what happened and the line under them
// why, for each way a run can end; after a time-out the line under the title
// is the "Time Out!" row and the reason line stays empty.
TEST(ResultTitles, EachWayARunFailsNamesItself) {
    // A row holds what the failure routine can tell the cause from (mode, time-out, leaving, race
    // verdict) and the three texts it must produce. In a race the verdict picks the reason; in the
    // rows where the clock ran out or the player left, it is empty and the reason comes from the
    // flag or the state.
    struct Case {
        const char* what;
        RunMode mode;
        bool timeUp, left;
        const char* verdict;
        const char* title;
        const char* line;
        const char* timeOut;
    } cases[] = {
        {"career crash", RunMode::Career, false, false, "", "Level 3: crashed",
         "The train hit an obstacle on the line", ""},
        {"career time-out", RunMode::Career, true, false, "", "Level 3: out of time", "",
         "Time Out!"},
        {"endless crash", RunMode::Endless, false, false, "", "Crashed",
         "The train hit an obstacle on the line", ""},
        {"endless left", RunMode::Endless, false, true, "", "Run ended", "You left the run", ""},
        {"race red signal", RunMode::Race, false, false, kVerdictRedSignal, "Race lost",
         "You ran a red signal", ""},
        {"race crash", RunMode::Race, false, false, kVerdictCrash, "Race lost",
         "Your train crashed", ""},
        {"race rival first", RunMode::Race, false, false, kVerdictFinish, "Race lost",
         "Your rival reached the finish first", ""},
        {"race clock", RunMode::Race, true, false, "", "Race lost", "The race clock ran out", ""},
        {"race left", RunMode::Race, false, true, "", "Race lost", "You left the race", ""},
    };
    // The level number is static and the career titles are made from it, so the old value is put
    // back at the end and does not reach other tests.
    const int openBefore = levelselectionNew::OpenLevelNUm;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventScene s(c.mode);
        levelselectionNew::OpenLevelNUm = 2;
        s.gm->mb_isTimeUp = c.timeUp;
        s.gm->raceVerdict = c.verdict;
        // Leaving is staged the way the exit pop-up hands the run over: the play area flag set and
        // the state already LevelFailed. levelCrashed stays false, so nothing here looks like a
        // crash.
        if (c.left) {
            GamePlayManager::InPlayArea = true;
            GlobalVariables::SetRunState(eGAME_STATE::LevelFailed, "test set-up");
        } else {
            s.gm->levelCrashed = true;  // past the crash dialog: the failure is final
        }
        s.gm->OnLevelFailed();
        s.h.Seconds(0.6);
        ASSERT_TRUE(EventScene::Shown(s.failed));
        EXPECT_EQ(s.TextOf("LF_Heading"), c.title);
        EXPECT_EQ(s.TextOf("LF_Reason"), c.line);
        // The time-out row is compared outside races only; a lost race names its clock in the
        // reason line instead.
        if (c.mode != RunMode::Race) {
            EXPECT_EQ(s.TextOf("LF_Title"), c.timeOut);
        }
    }
    levelselectionNew::OpenLevelNUm = openBefore;
}

TEST(ResultTitles, ACompletedLevelNamesItsNumberAndARaceHowItWasWon) {
    const int openBefore = levelselectionNew::OpenLevelNUm;
    {
        EventScene s(RunMode::Career);
        levelselectionNew::OpenLevelNUm = 2;
        s.gm->Levels_LevelCompleted();
        // Read without waiting, so the heading and the reason have to be written in the call
        // itself and not with the delayed numbers.
        EXPECT_EQ(s.TextOf("LC_Heading"), "Level 3 complete");
        EXPECT_EQ(s.TextOf("LC_Reason"), "");
    }
    // The winner and the loser share the verdict constants but not the texts: kVerdictCrash reads
    // "Your rival crashed" here and "Your train crashed" in the table of failures.
    for (const auto& [verdict, line] : {std::pair{kVerdictFinish, "You reached the finish first"},
                                        std::pair{kVerdictRedSignal, "Your rival ran a red signal"},
                                        std::pair{kVerdictCrash, "Your rival crashed"}}) {
        EventScene s(RunMode::Race);
        s.gm->raceVerdict = verdict;
        s.gm->OnLevelCompleted();
        EXPECT_EQ(s.TextOf("LC_Heading"), "Race won!") << verdict;
        EXPECT_EQ(s.TextOf("LC_Reason"), line) << verdict;
    }
    levelselectionNew::OpenLevelNUm = openBefore;
}

TEST(RunFailed, AFailureWhileTheRunIsHeldIsIgnored) {
    for (eGAME_STATE held : {eGAME_STATE::Pause, eGAME_STATE::Station, eGAME_STATE::Instruction,
                             eGAME_STATE::LevelComplete}) {
        EventScene s(RunMode::Endless);
        GlobalVariables::SetRunState(held, "test set-up");
        // The flag would make the failure final during GamePlay, so in this test the held state
        // alone can be what stops it.
        s.gm->levelCrashed = true;
        s.gm->OnLevelFailed();
        s.h.Seconds(1);
        EXPECT_EQ(GlobalVariables::mGameState, held) << static_cast<int>(held);
        EXPECT_FALSE(EventScene::Shown(s.failed)) << static_cast<int>(held);
        EXPECT_FALSE(EventScene::Shown(s.crashed)) << static_cast<int>(held);
    }
}

// "Exit" on the exit pop-up during play closes the panel, marks the run lost
// and calls the failure routine, which used to answer only in GamePlay and so
// left the player with no pop-up and no controls. Both ways the exit can
// reach it must end on the failure pop-up, never on the crash dialog.
TEST(RunFailed, LeavingFromTheExitPopUpDuringPlayShowsTheFailurePopUp) {
    // LevelFailed stands for a caller that marks the run lost before it calls the failure routine,
    // GamePlay for one that leaves that to the routine.
    for (eGAME_STATE reported : {eGAME_STATE::LevelFailed, eGAME_STATE::GamePlay}) {
        EventScene s(RunMode::Endless);
        EventScene::SetCoins(120);
        s.gm->InGameCoins = 70;
        // What the exit pop-up has done before the failure routine runs.
        GamePlayManager::InPlayArea = true;
        kv::Time::setTimeScale(1);
        GlobalVariables::SetRunState(reported, "test set-up");
        s.gm->mb_isLevelWin = false;
        s.gm->OnLevelFailed();
        // An endless run's first failure report normally opens the crash dialog. Leaving has to go
        // past that step, and must not set levelCrashed on its way.
        EXPECT_FALSE(EventScene::Shown(s.crashed)) << static_cast<int>(reported);
        EXPECT_FALSE(s.gm->levelCrashed);
        s.h.Seconds(0.6);
        EXPECT_TRUE(EventScene::Shown(s.failed)) << static_cast<int>(reported);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
        EXPECT_FALSE(GamePlayManager::InPlayArea);
        EXPECT_FALSE(s.hud->GetComponent<kv::Canvas>()->enabled());
        s.h.Seconds(2);
        // The run's 70 coins were set directly and never added to the balance, so the two texts
        // must show two separate numbers.
        EXPECT_EQ(s.TextOf("LF_Coins"), "70");
        EXPECT_EQ(s.TextOf("LF_TotalCoins"), "120");
    }
}

// "Exit" during play, through either dispatcher, scores the run once: the
// stored distance grows by the run's kilometres and the share/rate counter
// by one, however long the failure pop-up stays up.
TEST(RunFailed, ExitDuringPlayScoresTheRunOnce) {
    // Two components answer the Exit click. Both exist in each pass, and only the one that gets
    // the click changes, so a difference between the passes can come from the dispatcher alone.
    for (const char* via : {"GamePlayManager", "LevelEnabler"}) {
        SCOPED_TRACE(via);
        EventScene s(RunMode::Endless);
        LevelEnabler* enabler = Make<LevelEnabler>(s.h, "LevelEnabler");
        s.profile->distance = 10;
        s.profile->iShareRateCounter = 0;
        // The counter is cleared in the profile and in the prefs, so the 1 at the end can only be
        // a single increment by this run.
        kv::Prefs::SetInt(PrefKeys::iShareRateCounter, 0);
        s.gm->InGameDistance = 3;
        // Opens the pop-up through the real call instead of staging its effects, so the click
        // meets the state and the flags that the pop-up leaves behind.
        s.gm->OnShowExitPopUp(eGAME_STATE::GamePlay);
        s.h.Seconds(0.6);
        if (std::string(via) == "GamePlayManager")
            s.gm->OnButtonClick("Exit");
        else
            enabler->OnButtonClick("Exit");
        // On this path the failure pop-up opens within the click; the half-second delay of a crash
        // does not apply.
        EXPECT_TRUE(EventScene::Shown(s.failed)) << "at once";
        // A routine that scored on every frame, or once more after a delay, would show in these
        // six seconds: 10 + 3 has to stay 13.
        s.h.Seconds(6);
        EXPECT_TRUE(EventScene::Shown(s.failed));
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::distance), 13);
        EXPECT_EQ(s.profile->distance, 13);
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::iShareRateCounter), 1);
    }
}

TEST(Counters, ShowWholeNumbersAndTheDistanceWithTwoDecimals) {
    EventScene s(RunMode::Endless);
    // 249.6 becomes 250, so the coins are rounded and not cut off.
    s.gm->OnUpdateInGame(249.6f);
    EXPECT_EQ(s.TextOf("LF_Coins"), "250");
    // Converting a float beyond the int range is undefined in C++, so the value has to be limited
    // before the conversion and not after it.
    s.gm->OnUpdateTotalCoin(3e9f);  // past the int range: no wrap into a debt
    EXPECT_EQ(s.TextOf("LF_TotalCoins"), "2147483647");
    s.gm->OnUpdateDistance(0.f);
    EXPECT_EQ(s.TextOf("LF_Distance"), "0.00 Km");
    // As a float, 12.345 lies just above the half, so two decimals give 12.35.
    s.gm->OnUpdateDistance(12.345f);
    EXPECT_EQ(s.TextOf("LF_Distance"), "12.35 Km");
}

}  // namespace
}  // namespace kovalane::testing
