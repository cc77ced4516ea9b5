// The in-game command table, both dispatchers that read it and the pop-ups
// they open: one scene with every panel, put into each run state the way the
// game gets there, then one command per row and what the run looks like
// afterwards.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/FocusLoss.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/assembly/levelManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/AdManager.h"
#include "game/run/ButtonAnims.h"
#include "game/run/RunCommands.h"
#include "game/train/DriveFixture.h"

namespace kovalane::testing {
namespace {

// Built during static initialisation, so it is ready before any test body starts; each PopUpScene
// opens its harness on this directory.
const std::string kContent = std::string(KV_TESTS_DIR) + "/game/run/fixtures/content";

// Chooses whose OnButtonClick a test presses. CommandVia, used further down, is the command
// table's own type: its values are bits, so one table row can name both dispatchers, while a Via
// is one or the other.
enum class Via { RunController, LevelEnabler };

// Labels for failure traces. Anything but RunController reads as LevelEnabler, the same two-way
// split as in PopUpScene::Send, so a third enumerator would need both places changed.
const char* NameOf(Via via) {
    return via == Via::RunController ? "GamePlayManager" : "LevelEnabler";
}

// Every panel a run can show, the heads-up display and both dispatchers.
struct PopUpScene {
    // The harness h is declared at the end of the struct but has its own initialiser, so it
    // already exists when this body runs. Level 2 is the default; the TutorialSteps tests and two
    // of the hint tests ask for level 1 instead.
    explicit PopUpScene(int level = 2) {
        Make<LevelData>(h, "LevelData", [&](LevelData& d) {
            d.mi_Level = level;
            d.mf_TimeInSec = {90};
        });
        hud = h.Make("GamePlayUICanvas")->AddComponent<kv::Canvas>();
        for (const char* name : {"PausePopUp", "ExitCanvas", "RateCanvas", "ShareCanvas",
                                 "LevelComplete", "LevelFailed", "TutorialComplete"})
            Panel(name);
        freeCoins = h.Make("FreeCoins");
        enabler = Make<LevelEnabler>(h, "LevelEnabler");
        gm = MakeRunController(h, [&](GamePlayManager& g) { g.dollerbutton = freeCoins; });
        // An untouched scene has to report no panel at all, as the GamePlay + Resume row expects,
        // so this canvas is switched off by hand once the controller has been made.
        CanvasOf("TutorialComplete")->setEnabled(false);  // authored hidden
        // The run state is a global that outlives a scene. Setting it last gives each new
        // PopUpScene the same start in play, whatever the previous scene or the set-up above left
        // behind.
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    }

    // Makes a panel and enters its name in the list Showing() walks. The head-up display and the
    // free coins button are made without this call, so they do not turn up in Showing() and tests
    // check them through their own pointers.
    void Panel(const char* name) {
        kv::GameObject* o = h.Make(name);
        o->AddComponent<kv::Canvas>();
        o->AddComponent<ButtonAnims>();
        panels.emplace_back(name);
    }
    // The name must belong to an object in this world that carries a canvas, because both lookups
    // are dereferenced at once. Names must also stay unique, since the name is the only key.
    kv::Canvas* CanvasOf(const std::string& name) {
        return h.world().FindByName(name)->GetComponent<kv::Canvas>();
    }
    /// The panels whose canvas is on, by name.
    std::set<std::string> Showing() {
        // A set makes the comparison independent of the order in which panels were made, and a
        // second panel left on by mistake fails the test just as a missing one does.
        std::set<std::string> on;
        for (const auto& name : panels)
            if (CanvasOf(name)->enabled()) on.insert(name);
        return on;
    }
    // Presses a button the way the scene does, through the dispatcher object. Nothing is returned,
    // so callers look at state, time and panels afterwards; tests that need to know whether a row
    // answered call DispatchRunCommand directly.
    void Send(Via via, const std::string& command) {
        if (via == Via::RunController)
            gm->OnButtonClick(command);
        else
            enabler->OnButtonClick(command);
    }
    // Writes a finished run directly instead of playing one to its end: run state, remembered exit
    // state, win flag and the matching panel. All four have to agree, because an invitation opened
    // on top is expected to lead back to this same result.
    void ShowResult(bool won) {
        GlobalVariables::SetRunState(won ? eGAME_STATE::LevelComplete : eGAME_STATE::LevelFailed,
                                     "test set-up");
        // Copied from the global run state, so SetRunState has to come first; otherwise the
        // remembered result would be the state before it.
        gm->_ExitState = static_cast<int>(GlobalVariables::mGameState);
        gm->mb_isLevelWin = won;
        CanvasOf(won ? "LevelComplete" : "LevelFailed")->setEnabled(true);
    }
    // Puts the run into a state the way play gets there.
    void Enter(eGAME_STATE state) {
        // Expects a scene that is still in play. The timed cases wait a little longer than the
        // delay they cover: 1 s for the pause's 0.8 s, 0.6 s for the exit panel's half second, 0.3
        // s for the hint's fifth of a second. With a shorter wait game time would still be running
        // and the rows expecting a time scale of 0 would fail.
        switch (state) {
            case eGAME_STATE::Pause:
                gm->EnablePausePopUp();
                h.Seconds(1);
                break;
            case eGAME_STATE::Station:  // the pause panel's first 0.8 s
                // The same call as for Pause but with no wait, which leaves the run in the state
                // between the press and the full stop.
                gm->EnablePausePopUp();
                break;
            case eGAME_STATE::ExitPopUp:
                // The argument names the state the exit panel was opened from, here play, so that
                // PlayOn has a run to go back to.
                gm->OnShowExitPopUp(eGAME_STATE::GamePlay);
                h.Seconds(0.6);
                break;
            case eGAME_STATE::Instruction:
                gm->SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::SpeedLimit);
                h.Seconds(0.3);
                break;
            case eGAME_STATE::LevelComplete:
                ShowResult(true);
                break;
            case eGAME_STATE::LevelFailed:
                ShowResult(false);
                break;
            case eGAME_STATE::Share:
                // Share is opened over a won run and Rate over a lost one. That is why the Share
                // rows in the tables lead back to LevelComplete and the Rate rows to LevelFailed.
                ShowResult(true);
                gm->OnSharePopUp();
                break;
            case eGAME_STATE::Rate:
                ShowResult(false);
                gm->OnShowRatePopUp();
                break;
            default:
                // Other states get the bare value, with no panel opened and no time passed. The
                // tests that walk the whole command table depend on this for states without a case
                // of their own.
                GlobalVariables::SetRunState(state, "test set-up");
                break;
        }
    }

    // Declared first, so it is destroyed after the other members. The raw pointers below refer to
    // objects in its world and do not own them; they are good only as long as the scene is.
    EngineHarness h{kContent};
    kv::Canvas* hud = nullptr;
    kv::GameObject* freeCoins = nullptr;
    LevelEnabler* enabler = nullptr;
    GamePlayManager* gm = nullptr;
    std::vector<std::string> panels;
};

// One press and its outcome, read at once without letting time pass. PauseButton in play therefore
// expects Station at time scale 1, because the stop comes later, while an ignored command in Pause
// expects the 0 that was already there.
struct Row {
    eGAME_STATE from;
    const char* command;
    eGAME_STATE to;
    float timeScale;
    const char* showing;  // the one panel up afterwards, or "" for none
};

// Rows that both dispatchers answer alike, including commands that do not
// belong to the state (they change nothing).
const Row kSharedRows[] = {
    {eGAME_STATE::GamePlay, "PauseButton", eGAME_STATE::Station, 1, "PausePopUp"},
    {eGAME_STATE::GamePlay, "VeltoBackButton", eGAME_STATE::ExitPopUp, 1, "ExitCanvas"},
    {eGAME_STATE::GamePlay, "Resume", eGAME_STATE::GamePlay, 1, ""},
    {eGAME_STATE::GamePlay, "PlayOn", eGAME_STATE::GamePlay, 1, ""},
    {eGAME_STATE::GamePlay, "Cancel", eGAME_STATE::GamePlay, 1, ""},
    {eGAME_STATE::Station, "Resume", eGAME_STATE::Station, 1, "PausePopUp"},
    {eGAME_STATE::Station, "PauseButton", eGAME_STATE::Station, 1, "PausePopUp"},
    {eGAME_STATE::Pause, "Resume", eGAME_STATE::GamePlay, 1, ""},
    {eGAME_STATE::Pause, "PauseButton", eGAME_STATE::Pause, 0, "PausePopUp"},
    {eGAME_STATE::Pause, "InsOkButton", eGAME_STATE::Pause, 0, "PausePopUp"},
    {eGAME_STATE::Pause, "PlayOn", eGAME_STATE::Pause, 0, "PausePopUp"},
    {eGAME_STATE::ExitPopUp, "VeltoBackButton", eGAME_STATE::ExitPopUp, 0, "ExitCanvas"},
    {eGAME_STATE::ExitPopUp, "PlayOn", eGAME_STATE::GamePlay, 1, ""},
    {eGAME_STATE::ExitPopUp, "Exit", eGAME_STATE::LevelFailed, 1, "LevelFailed"},
    {eGAME_STATE::ExitPopUp, "Resume", eGAME_STATE::ExitPopUp, 0, "ExitCanvas"},
    {eGAME_STATE::Instruction, "InsOkButton", eGAME_STATE::GamePlay, 1, ""},
    {eGAME_STATE::Instruction, "Halt", eGAME_STATE::GamePlay, 1, ""},
    {eGAME_STATE::Instruction, "PauseButton", eGAME_STATE::Instruction, 0, ""},
    {eGAME_STATE::Instruction, "VeltoBackButton", eGAME_STATE::Instruction, 0, ""},
    {eGAME_STATE::LevelComplete, "VeltoBackButton", eGAME_STATE::LevelComplete, 1, "LevelComplete"},
    {eGAME_STATE::LevelComplete, "PauseButton", eGAME_STATE::LevelComplete, 1, "LevelComplete"},
    {eGAME_STATE::LevelComplete, "MoreGames", eGAME_STATE::LevelComplete, 1, "LevelComplete"},
    {eGAME_STATE::LevelFailed, "VeltoBackButton", eGAME_STATE::LevelFailed, 1, "LevelFailed"},
    {eGAME_STATE::LevelFailed, "Resume", eGAME_STATE::LevelFailed, 1, "LevelFailed"},
    {eGAME_STATE::LevelFailed, "Exit", eGAME_STATE::LevelFailed, 1, "LevelFailed"},
    {eGAME_STATE::Share, "Cancel", eGAME_STATE::LevelComplete, 1, "LevelComplete"},
    {eGAME_STATE::Share, "VeltoBackButton", eGAME_STATE::LevelComplete, 1, "LevelComplete"},
    {eGAME_STATE::Share, "Share", eGAME_STATE::LevelComplete, 1, "LevelComplete"},
    {eGAME_STATE::Share, "Later", eGAME_STATE::Share, 1, "ShareCanvas"},
    {eGAME_STATE::Rate, "Rate", eGAME_STATE::LevelFailed, 1, "LevelFailed"},
    {eGAME_STATE::Rate, "Cancel", eGAME_STATE::LevelFailed, 1, "LevelFailed"},
    {eGAME_STATE::Rate, "Later", eGAME_STATE::LevelFailed, 1, "LevelFailed"},
    {eGAME_STATE::Rate, "VeltoBackButton", eGAME_STATE::LevelFailed, 1, "LevelFailed"},
    {eGAME_STATE::Rate, "Share", eGAME_STATE::Rate, 1, "RateCanvas"},
};

// Comparing names instead of enum values makes a failed check print readable states. Without
// registered enum information, or for a value it has no name for, the number is printed instead.
std::string StateName(eGAME_STATE s) {
    const auto* info = kv::EnumSlot<eGAME_STATE>::info;
    const char* n = info ? info->NameOf(static_cast<int>(s)) : nullptr;
    return n ? n : std::to_string(static_cast<int>(s));
}

// Builds a new scene for each row and dispatcher, since a command changes global state. For Pause
// + Resume, Enter leaves time at 0 with PausePopUp up; the command must then give GamePlay, time
// scale 1 and an empty set of panels.
TEST(CommandTables, EachStateAnswersItsOwnCommandsAndIgnoresTheRest) {
    for (Via via : {Via::RunController, Via::LevelEnabler}) {
        for (const Row& row : kSharedRows) {
            SCOPED_TRACE(std::string(NameOf(via)) + ": " + StateName(row.from) + " + " +
                         row.command);
            PopUpScene s;
            s.Enter(row.from);
            s.Send(via, row.command);
            EXPECT_EQ(StateName(GlobalVariables::mGameState), StateName(row.to));
            EXPECT_EQ(kv::Time::timeScale(), row.timeScale);
            std::set<std::string> expected;
            // An empty string has the terminator as its first character, so a row with "" leaves
            // the expected set empty instead of adding a panel without a name.
            if (*row.showing) expected.insert(row.showing);
            EXPECT_EQ(s.Showing(), expected);
        }
    }
}

// A row that an earlier row of the same state, command and dispatcher hides
// would never run: the table must not hold one.
TEST(CommandTables, EveryRowIsTheOneItsDispatchersFind) {
    for (const RunCommandRow& row : RunCommandTable()) {
        SCOPED_TRACE(StateName(row.state) + " + " + row.command);
        for (CommandVia via : {CommandVia::RunController, CommandVia::LevelEnabler}) {
            // A row's via is a bit mask. Testing one bit at a time means a row for both
            // dispatchers is looked up twice, and a row for one dispatcher is not held against the
            // other.
            const bool named = (static_cast<unsigned>(row.via) & static_cast<unsigned>(via)) != 0;
            if (named) {
                // Compares addresses, not contents: an earlier row with equal fields would still
                // fail. This needs the loop variable to be a reference into the very table that
                // FindRunCommand searches, so a copy here would break the test.
                EXPECT_EQ(FindRunCommand(row.state, row.command, via), &row);
            }
        }
    }
}

// Each row runs through the dispatchers it names, with no lesson shown; a
// command no row names for a dispatcher in the state runs nothing.
TEST(CommandTables, EveryRowAnswersThroughItsOwnDispatchersOnly) {
    for (const RunCommandRow& row : RunCommandTable()) {
        for (CommandVia via : {CommandVia::RunController, CommandVia::LevelEnabler}) {
            const bool named = (static_cast<unsigned>(row.via) & static_cast<unsigned>(via)) != 0;
            SCOPED_TRACE(StateName(row.state) + " + " + row.command + " via " +
                         (via == CommandVia::RunController ? "GamePlayManager" : "LevelEnabler"));
            // A new scene for each press, because the row just tried may have changed the run
            // state, the panels or the time scale.
            PopUpScene s;
            s.Enter(row.state);
            // Rows for the finished tutorial need this flag. It is set directly, as entering the
            // row's state does not play the lessons that would raise it.
            if (row.needsTutorialComplete) s.gm->isTutorialCompletePopUpShow = true;
            // A dispatcher the row does not name answers only through a row of its own.
            const bool answers = named || FindRunCommand(row.state, row.command, via) != nullptr;
            EXPECT_EQ(DispatchRunCommand(via, row.command, s.gm, s.enabler), answers);
        }
    }
    PopUpScene s;
    // No row matches, so no action is run and the null level enabler is not needed.
    EXPECT_FALSE(DispatchRunCommand(CommandVia::RunController, "NoSuchCommand", s.gm, nullptr));
    // The scene is in play here. The same command through the same dispatcher does answer on the
    // failure pop-up, so it is the state that makes this one fail.
    EXPECT_FALSE(DispatchRunCommand(CommandVia::LevelEnabler, "Retry", s.gm, s.enabler));
}

// During a lesson only a row's own lesson opens its gate; rows free of a
// lesson answer either way.
TEST(CommandTables, TheLessonGatesOfThePlayRows) {
    // The run stays in play while a lesson is on, so these presses are looked up as play rows and
    // the lesson alone decides. The two VeltoBackButton cases share a lesson and differ in the
    // dispatcher: the run controller's row is gated, the level enabler's is not.
    struct Case {
        const char* command;
        CommandVia via;
        e_INSTRUCTION_STATE lesson;
        bool answers;
    } cases[] = {
        {"Horn", CommandVia::RunController, e_INSTRUCTION_STATE::Horn, true},
        {"Horn", CommandVia::LevelEnabler, e_INSTRUCTION_STATE::Speed, false},
        {"CameraButton", CommandVia::LevelEnabler, e_INSTRUCTION_STATE::CameraButton, true},
        {"CameraButton", CommandVia::RunController, e_INSTRUCTION_STATE::Horn, false},
        {"PauseButton", CommandVia::RunController, e_INSTRUCTION_STATE::Accelration, false},
        {"VeltoBackButton", CommandVia::RunController, e_INSTRUCTION_STATE::Accelration, false},
        {"VeltoBackButton", CommandVia::LevelEnabler, e_INSTRUCTION_STATE::Accelration, true},
        {"InsOkButton", CommandVia::LevelEnabler, e_INSTRUCTION_STATE::Accelration, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        PopUpScene s;
        s.gm->ChangeInstructionState(c.lesson);
        // Without a running lesson the gates would not be under test, and the cases that expect a
        // refusal would fail for the wrong reason.
        ASSERT_TRUE(s.gm->IsInstructionAvlaiable);
        EXPECT_EQ(DispatchRunCommand(c.via, c.command, s.gm, s.enabler), c.answers);
    }
}

TEST(CommandTables, ThePauseHidesTheHudAndResumingBringsItBack) {
    PopUpScene s;
    s.Send(Via::RunController, "PauseButton");
    EXPECT_FALSE(s.hud->enabled());
    s.h.Seconds(0.7);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station);
    EXPECT_EQ(kv::Time::timeScale(), 1.f);
    s.h.Seconds(0.2);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
    EXPECT_EQ(kv::Time::timeScale(), 0.f);
    s.Send(Via::LevelEnabler, "Resume");
    EXPECT_TRUE(s.hud->enabled());
    EXPECT_EQ(kv::Time::timeScale(), 1.f);
}

// The level enabler's press must leave the lights off; the two presses through the run controller
// then show that the command is a toggle and not a plain switch-on.
TEST(CommandTables, OnlyTheRunControllerSwitchesTheLights) {
    PopUpScene s;
    s.Send(Via::LevelEnabler, "Light");
    EXPECT_FALSE(s.gm->isLightsOn);
    s.Send(Via::RunController, "Light");
    EXPECT_TRUE(s.gm->isLightsOn);
    s.Send(Via::RunController, "Light");
    EXPECT_FALSE(s.gm->isLightsOn);
}

// Both presses get the same two frames for a scene change to show. The first must leave the
// fixture's "Empty" scene active, so the later change to "GameUI" can only come from the level
// enabler.
TEST(CommandTables, MenuFromTheOpeningSequenceOnlyThroughTheLevelEnabler) {
    PopUpScene s;
    GlobalVariables::SetRunState(eGAME_STATE::InitialDelay, "test set-up");
    s.Send(Via::RunController, "homegg");
    s.h.Frames(2);
    EXPECT_EQ(kv::Scenes::ActiveName(), "Empty");
    s.Send(Via::LevelEnabler, "homegg");
    s.h.Frames(2);
    EXPECT_EQ(GlobalVariables::iMenuEnableIndex, 4);
    EXPECT_EQ(kv::Scenes::ActiveName(), "GameUI");
}

// One way out of a pop-up: who is pressed, in which state, and the value iMenuEnableIndex must
// hold once the menu scene is up.
struct ExitRow {
    Via via;
    eGAME_STATE from;
    const char* command;
    int menuPage;
};

// Leaving from a pop-up goes to the menu scene on the page the player expects,
// with game time running again even when the pause had stopped it.
TEST(CommandTables, ThePopUpsExitsOpenTheRightMenuPage) {
    const ExitRow rows[] = {
        {Via::RunController, eGAME_STATE::Pause, "Retry", 3},
        {Via::RunController, eGAME_STATE::Pause, "Home", 0},
        {Via::LevelEnabler, eGAME_STATE::Pause, "Home", 0},
        {Via::RunController, eGAME_STATE::LevelComplete, "Retry", 3},
        {Via::RunController, eGAME_STATE::LevelFailed, "Home", 0},
        {Via::LevelEnabler, eGAME_STATE::LevelComplete, "Retry_lc", 3},
        {Via::LevelEnabler, eGAME_STATE::LevelComplete, "NextLevel", 3},
        {Via::LevelEnabler, eGAME_STATE::LevelFailed, "Retry", 3},
    };
    for (const ExitRow& row : rows) {
        SCOPED_TRACE(std::string(NameOf(row.via)) + ": " + StateName(row.from) + " + " +
                     row.command);
        PopUpScene s;
        // The index is global and would keep the previous row's value. No row expects -1, so a
        // command that fails to set the page cannot pass on a leftover.
        GlobalVariables::iMenuEnableIndex = -1;
        s.Enter(row.from);
        s.Send(row.via, row.command);
        // Read before any frame runs: the command itself has to restart time. In the Pause rows it
        // stood at 0 just before.
        EXPECT_EQ(kv::Time::timeScale(), 1.f);
        s.h.Frames(3);
        EXPECT_EQ(kv::Scenes::ActiveName(), "GameUI");
        EXPECT_EQ(GlobalVariables::iMenuEnableIndex, row.menuPage);
    }
}

// Presses each dispatcher with commands that only the other one answers on a won run. Had one of
// them been taken, the three frames would have been enough to leave "Empty".
TEST(CommandTables, AResultsOwnCommandsAreNotTheOtherDispatchersOnes) {
    PopUpScene s;
    s.Enter(eGAME_STATE::LevelComplete);
    s.Send(Via::RunController, "Retry_lc");
    s.Send(Via::RunController, "NextLevel");
    s.Send(Via::LevelEnabler, "Retry");
    s.h.Frames(3);
    EXPECT_EQ(kv::Scenes::ActiveName(), "Empty");
    // The run controller's share button is remembered like the invitation's.
    s.Send(Via::RunController, "Share");
    // Pressed on the result itself, with no invitation open, so the run has to stay on the result
    // while the preference is still written.
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::DoneWithSharing), 1);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
    EXPECT_EQ(s.Showing(), std::set<std::string>{"LevelComplete"});
}

// dollerbutonactive decides whether a press counts; the button's visibility is separate. The press
// at 0 s hides the button and disarms it, the one at 10 s must change nothing, and at 30.5 s it is
// armed again. An ignored press must not restart the wait, or the flag would still be off until 40
// s.
TEST(FreeCoins, PressedTwiceWithinThirtySecondsItActsOnceAndComesBackAfterThem) {
    PopUpScene s;
    s.Send(Via::LevelEnabler, "FreeCoins");
    EXPECT_FALSE(s.freeCoins->activeSelf());
    EXPECT_FALSE(s.enabler->dollerbutonactive);
    s.h.Seconds(10);
    s.freeCoins->SetActive(true);  // even a button shown by other means stays unarmed
    s.Send(Via::LevelEnabler, "FreeCoins");
    EXPECT_TRUE(s.freeCoins->activeSelf());
    s.h.Seconds(20.5);
    EXPECT_TRUE(s.enabler->dollerbutonactive);
    s.Send(Via::LevelEnabler, "FreeCoins");
    EXPECT_FALSE(s.freeCoins->activeSelf());
    // The run controller's table has no free coins.
    s.h.Seconds(31);
    // The 31 s before this let the button rearm and reappear, so its staying visible shows that
    // the press was ignored and not merely made too early.
    s.Send(Via::RunController, "FreeCoins");
    EXPECT_TRUE(s.freeCoins->activeSelf());
}

// Entering the pause lets about 0.8 s of game time pass before it stops. The 40 s that follow add
// nothing, and 30 s after Resume the total is about 30.8 s, just past the thirty the rearm needs.
TEST(FreeCoins, TheRearmWaitsForGameTime) {
    PopUpScene s;
    s.Send(Via::LevelEnabler, "FreeCoins");
    s.Enter(eGAME_STATE::Pause);
    s.h.Seconds(40);  // paused: game time stands still
    EXPECT_FALSE(s.enabler->dollerbutonactive);
    s.Send(Via::RunController, "Resume");
    s.h.Seconds(30);
    EXPECT_TRUE(s.enabler->dollerbutonactive);
}

// ---- time stands still under a pop-up and runs again on every way out

TEST(GameTime, TheExitPanelDuringPlayStopsTimeAfterHalfASecond) {
    // Checks either side of the half second: 0.4 s still runs, 0.6 s is stopped. InPlayArea is
    // true while the panel stands over a live run and must be cleared by PlayOn.
    PopUpScene s;
    s.Send(Via::RunController, "VeltoBackButton");
    EXPECT_TRUE(GamePlayManager::InPlayArea);
    s.h.Seconds(0.4);
    EXPECT_EQ(kv::Time::timeScale(), 1.f);
    s.h.Seconds(0.2);
    EXPECT_EQ(kv::Time::timeScale(), 0.f);
    s.Send(Via::RunController, "PlayOn");
    EXPECT_EQ(kv::Time::timeScale(), 1.f);
    EXPECT_FALSE(GamePlayManager::InPlayArea);
}

// An answer inside the first half second used to be followed by the pending
// stop: the run froze in play with no panel left to resume it.
TEST(GameTime, AnAnswerBeforeTheExitPanelHasStoppedTimeLeavesItRunning) {
    for (Via via : {Via::RunController, Via::LevelEnabler}) {
        for (const char* answer : {"PlayOn", "Exit"}) {
            SCOPED_TRACE(std::string(NameOf(via)) + " " + answer);
            PopUpScene s;
            s.Send(via, "VeltoBackButton");
            // Answers at 0.2 s and then waits until 1.2 s, well beyond the moment the stop was
            // due, so a stop that was left pending would show up as a time scale of 0.
            s.h.Seconds(0.2);
            s.Send(via, answer);
            s.h.Seconds(1);
            EXPECT_EQ(kv::Time::timeScale(), 1.f);
        }
    }
}

// Exit has to leave the same marks as a lost run: state, remembered exit state, win flag, hidden
// display and the failure panel alone. Retry is then pressed to show that the run is really in the
// failure state and not just drawn that way.
TEST(GameTime, ExitDuringPlayEndsTheRunOnTheFailurePopUp) {
    PopUpScene s;
    s.Enter(eGAME_STATE::ExitPopUp);
    s.Send(Via::RunController, "Exit");
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
    EXPECT_FALSE(s.gm->mb_isLevelWin);
    EXPECT_EQ(s.gm->_ExitState, static_cast<int>(eGAME_STATE::LevelFailed));
    EXPECT_FALSE(s.hud->enabled());
    EXPECT_EQ(s.Showing(), std::set<std::string>{"LevelFailed"});
    // The failure pop-up's own commands answer now.
    s.Send(Via::RunController, "Retry");
    s.h.Frames(3);
    EXPECT_EQ(kv::Scenes::ActiveName(), "GameUI");
    EXPECT_EQ(GlobalVariables::iMenuEnableIndex, 3);
}

TEST(GameTime, AHintStopsTimeAfterAFifthOfASecondAndEitherAnswerRestartsIt) {
    for (const char* answer : {"InsOkButton", "Halt"}) {
        SCOPED_TRACE(answer);
        PopUpScene s(1);
        // The lesson and its flag are set at once, but time runs on for the fifth of a second: at
        // 0.1 s the scale is still 1, at 0.25 s it is 0.
        s.gm->SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::Break);
        EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::Break);
        EXPECT_TRUE(s.gm->IsInstructionAvlaiable);
        s.h.Seconds(0.1);
        EXPECT_EQ(kv::Time::timeScale(), 1.f);
        s.h.Seconds(0.15);
        EXPECT_EQ(kv::Time::timeScale(), 0.f);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Instruction);
        s.Send(Via::LevelEnabler, answer);
        EXPECT_EQ(kv::Time::timeScale(), 1.f);
        // The answer must end the lesson as well as restart time. With the lesson still on, the
        // gated play commands would stay refused after the hint has closed.
        EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::NoInstruction);
        EXPECT_FALSE(s.gm->IsInstructionAvlaiable);
    }
}

// One hint value is split over two globals: the step becomes the general ChangeDirection, and the
// side stays readable in the sub-state.
TEST(GameTime, AJunctionHintShowsTheSwipeStepAndKeepsTheSide) {
    PopUpScene s(1);
    s.gm->SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::ChangeDirection_Right);
    EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::ChangeDirection);
    EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::ChangeDirection_Right);
}

TEST(GameTime, AFocusLossDuringPlayOpensThePause) {
    PopUpScene s;
    kv::FocusLoss::Notify();
    // No frame runs between the notice and this check, so the pause has to open inside the
    // notification itself.
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station);
    s.h.Seconds(1);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
    EXPECT_EQ(kv::Time::timeScale(), 0.f);
    EXPECT_EQ(s.Showing(), std::set<std::string>{"PausePopUp"});
    kv::FocusLoss::Notify();  // already paused: nothing more
    // Opening the pause again would put the run back into Station, so finding Pause here shows
    // that the second notice was ignored.
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
}

TEST(GameTime, AFocusLossOverAResultOrAfterTheRunChangesNothing) {
    // Taken as a baseline because listeners from elsewhere may already be registered; the test
    // looks only at the one this scene adds.
    const int before = kv::FocusLoss::ListenerCount();
    {
        // The inner block destroys the scene before the last check. A listener that stayed
        // registered would be called for a run that no longer exists at the next focus loss.
        PopUpScene s;
        EXPECT_EQ(kv::FocusLoss::ListenerCount(), before + 1);
        s.Enter(eGAME_STATE::LevelComplete);
        kv::FocusLoss::Notify();
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
        EXPECT_EQ(s.Showing(), std::set<std::string>{"LevelComplete"});
    }
    EXPECT_EQ(kv::FocusLoss::ListenerCount(), before);
}

// ---- share and rate invitations

struct InvitationRow {
    int result;
    const char* shown;  // "ShareCanvas", "RateCanvas" or "" for none
};

// Plays a series of results, odd ones won and even ones lost, and returns for each the invitation
// it brought or "". An invitation is cancelled at once and must lead back to the result below it,
// so with the third result a rate invitation also gets tried over a win.
std::vector<std::string> InvitationsOverResults(PopUpScene& s, int results) {
    std::vector<std::string> shown;
    for (int n = 1; n <= results; ++n) {
        const bool won = n % 2 == 1;
        s.ShowResult(won);
        s.gm->CheckForRateOrSharePopUp();
        std::string up;
        if (GlobalVariables::mGameState == eGAME_STATE::Share) up = "ShareCanvas";
        if (GlobalVariables::mGameState == eGAME_STATE::Rate) up = "RateCanvas";
        shown.push_back(up);
        if (!up.empty()) {
            EXPECT_EQ(s.Showing(), std::set<std::string>{up}) << "result " << n;
            // Cancel is answered in both the Share and the Rate state, so one command closes
            // whichever invitation came up.
            s.Send(Via::RunController, "Cancel");
            EXPECT_EQ(GlobalVariables::mGameState,
                      won ? eGAME_STATE::LevelComplete : eGAME_STATE::LevelFailed);
        }
        EXPECT_EQ(s.Showing(), std::set<std::string>{won ? "LevelComplete" : "LevelFailed"})
            << "result " << n;
        // ShowResult turns a panel on but does not turn the other off. Without this line the next
        // result would find two panels showing.
        s.CanvasOf(won ? "LevelComplete" : "LevelFailed")->setEnabled(false);
    }
    return shown;
}

// Share falls on 5, 10 and 15, rate on 3, 6, 9 and 12. Fifteen is a multiple of both and goes to
// share. The counter ends at 15 because results without an invitation count as well.
TEST(Invitations, ShareOnEveryFifthResultRateOnEveryOtherThird) {
    PopUpScene s;
    const std::vector<std::string> shown = InvitationsOverResults(s, 15);
    const std::vector<std::string> expected = {
        "",           "",           "RateCanvas", "",           "ShareCanvas",
        "RateCanvas", "",           "",           "RateCanvas", "ShareCanvas",
        "",           "RateCanvas", "",           "",           "ShareCanvas"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::iShareRateCounter), 15);
}

// Results 5 and 10 fall silent, and so does 15: rate does not take over a turn that belongs to
// share, although 15 is also a multiple of three.
TEST(Invitations, AfterSharingTheShareResultsShowNothingAndRateStaysOnItsOwn) {
    PopUpScene s;
    kv::Prefs::SetInt(PrefKeys::DoneWithSharing, 1);
    const std::vector<std::string> shown = InvitationsOverResults(s, 15);
    const std::vector<std::string> expected = {
        "",           "", "RateCanvas", "",           "", "RateCanvas", "", "",
        "RateCanvas", "", "",           "RateCanvas", "", "",           ""};
    EXPECT_EQ(shown, expected);
}

TEST(Invitations, SharingFromTheInvitationIsRememberedThroughEitherDispatcher) {
    for (Via via : {Via::RunController, Via::LevelEnabler}) {
        SCOPED_TRACE(NameOf(via));
        PopUpScene s;
        s.Enter(eGAME_STATE::Share);
        s.Send(via, "Share");
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::DoneWithSharing), 1);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
    }
}

// Agreeing to an invitation brings up the launch scene's rate prompt over
// the result; turning it down only goes back to the result.
TEST(Invitations, AgreeingToEitherInvitationOpensTheRatePrompt) {
    // One answer to one invitation, and whether it counts as agreeing.
    struct Answer {
        eGAME_STATE invitation;
        const char* command;
        bool opensPrompt;
    };
    const Answer answers[] = {
        {eGAME_STATE::Share, "Share", true},
        {eGAME_STATE::Share, "Cancel", false},
        {eGAME_STATE::Share, "VeltoBackButton", false},
        {eGAME_STATE::Rate, "Rate", true},
        {eGAME_STATE::Rate, "Cancel", false},
        {eGAME_STATE::Rate, "Later", false},
        {eGAME_STATE::Rate, "VeltoBackButton", false},
    };
    for (const Answer& a : answers)
        for (Via via : {Via::RunController, Via::LevelEnabler}) {
            SCOPED_TRACE(std::string(a.command) + " via " + NameOf(via));
            PopUpScene s;
            kv::GameObject* prompt = s.h.Make("RatePrompt");
            prompt->AddComponent<ButtonAnims>();
            // Starts inactive, so finding it active later can only mean that the command opened
            // it.
            prompt->SetActive(false);
            Make<AdManager>(s.h, "AdManager", [&](AdManager& ads) { ads.Ratepopup = prompt; });
            s.Enter(a.invitation);
            s.Send(via, a.command);
            EXPECT_EQ(prompt->activeSelf(), a.opensPrompt);
            // Agreeing or not, the run must be back on the result that Enter put beneath the
            // invitation: a win under Share, a loss under Rate.
            EXPECT_EQ(GlobalVariables::mGameState, a.invitation == eGAME_STATE::Share
                                                       ? eGAME_STATE::LevelComplete
                                                       : eGAME_STATE::LevelFailed);
            // Agreeing to rate must not count as having shared. The zeros also depend on each new
            // scene starting with clean preferences, since the first answer in the table writes a
            // 1.
            EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::DoneWithSharing),
                      a.invitation == eGAME_STATE::Share && a.opensPrompt ? 1 : 0);
        }
}

// Six results reach 3, 5 and 6, the turns that would otherwise bring an invitation, so the six
// empty strings are a real refusal while the counter still moves on.
TEST(Invitations, CareerLevelsCountTheirResultsButInviteToNothing) {
    PopUpScene s;
    levelManager::LevelMode = true;
    const std::vector<std::string> shown = InvitationsOverResults(s, 6);
    EXPECT_EQ(shown, std::vector<std::string>(6, ""));
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::iShareRateCounter), 6);
}

// ---- the tutorial's steps

struct OkRow {
    // The lesson that is current and the one expected after OK, given per dispatcher because they
    // part ways at Horn.
    e_INSTRUCTION_STATE current;
    e_INSTRUCTION_STATE viaRunController;
    e_INSTRUCTION_STATE viaLevelEnabler;
};

TEST(TutorialSteps, OkMovesTheAcknowledgedLessonsOnAndLeavesTheOthers) {
    using S = e_INSTRUCTION_STATE;
    // Read as a chain, OK leads from TimeForLevels to SpeedLimit, Speed, XpPoints and then
    // Accelration, where it stops: that lesson and the last ones listed do not yield to OK. Horn
    // ends the tutorial, but only through the run controller.
    const OkRow rows[] = {
        {S::Speed, S::XpPoints, S::XpPoints},
        {S::XpPoints, S::Accelration, S::Accelration},
        {S::TimeForLevels, S::SpeedLimit, S::SpeedLimit},
        {S::SpeedLimit, S::Speed, S::Speed},
        {S::Horn, S::NoInstruction, S::Horn},
        {S::Accelration, S::Accelration, S::Accelration},
        {S::Break, S::Break, S::Break},
        {S::CameraButton, S::CameraButton, S::CameraButton},
    };
    for (const OkRow& row : rows) {
        for (Via via : {Via::RunController, Via::LevelEnabler}) {
            SCOPED_TRACE(std::string(NameOf(via)) + " at step " +
                         std::to_string(static_cast<int>(row.current)));
            PopUpScene s(1);
            // Sets the lesson without opening a hint, so the run is still in play and OK is tested
            // as a play command, not as the answer that closes a stopped hint.
            s.gm->ChangeInstructionState(row.current);
            s.Send(via, "InsOkButton");
            EXPECT_EQ(GlobalVariables::mInsState,
                      via == Via::RunController ? row.viaRunController : row.viaLevelEnabler);
            // Flag, panel and saved preference must change together, and in this one case alone.
            const bool completed = via == Via::RunController && row.current == S::Horn;
            EXPECT_EQ(s.gm->isTutorialCompletePopUpShow, completed);
            EXPECT_EQ(s.CanvasOf("TutorialComplete")->enabled(), completed);
            EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::TutorialComplete), completed ? 1 : 0);
        }
    }
}

TEST(TutorialSteps, TheCameraLessonTakesTwoPressesAndEndsOnTheFreeView) {
    for (Via via : {Via::RunController, Via::LevelEnabler}) {
        SCOPED_TRACE(NameOf(via));
        PopUpScene s(1);
        // The sub-state is global and may hold a leftover from an earlier test. The lesson starts
        // from the free view, so the first press has the driver's view to move to.
        GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
        s.gm->StartGamePlayAfterInitialCameraPos();
        ASSERT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
        s.Send(via, "CameraButton");
        EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::CameraButton);
        EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::CameraDriverMode);
        s.Send(via, "CameraButton");
        // The second press does two things: it brings the camera back to the free view, index 0,
        // and hands over to the next lesson.
        EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::TimeForLevels);
        EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::CameraFreeHandMode);
        EXPECT_EQ(s.gm->iCameraCurrentView, 0);
        EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
        // A lesson that is not the camera's keeps the view button still.
        s.Send(via, "CameraButton");
        EXPECT_EQ(s.gm->iCameraCurrentView, 0);
        EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::TimeForLevels);
    }
}

// None of the four commands belongs to the horn lesson, so state, lights and panels must stay as
// they were after each one. That lets the loop reuse a single scene.
TEST(TutorialSteps, DuringALessonOnlyItsOwnControlAnswers) {
    PopUpScene s(1);
    s.gm->ChangeInstructionState(e_INSTRUCTION_STATE::Horn);
    for (const char* command : {"PauseButton", "VeltoBackButton", "Light", "CloseCrash"}) {
        SCOPED_TRACE(command);
        s.Send(Via::RunController, command);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
        EXPECT_FALSE(s.gm->isLightsOn);
        EXPECT_TRUE(s.Showing().empty());
    }
    // The second dispatcher's back command has no lesson condition.
    s.Send(Via::LevelEnabler, "VeltoBackButton");
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::ExitPopUp);
}

TEST(TutorialSteps, TheCompletePopUpHoldsEveryCommandButItsContinue) {
    PopUpScene s(1);
    // The scene Continue is expected to load. It is set beforehand so that a press that was
    // wrongly accepted would show as a change away from "Empty".
    GlobalVariables::loadScene = "GameUI";
    s.gm->ChangeInstructionState(e_INSTRUCTION_STATE::Horn);
    // Reaches the pop-up as play does, by acknowledging the horn lesson, which also saves the
    // tutorial as complete.
    s.Send(Via::RunController, "InsOkButton");
    ASSERT_TRUE(s.gm->isTutorialCompletePopUpShow);
    for (Via via : {Via::RunController, Via::LevelEnabler})
        for (const char* command :
             {"PauseButton", "VeltoBackButton", "CameraButton", "InsOkButton"}) {
            SCOPED_TRACE(std::string(NameOf(via)) + " " + command);
            s.Send(via, command);
            EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
            EXPECT_EQ(s.Showing(), std::set<std::string>{"TutorialComplete"});
        }
    s.Send(Via::RunController, "tutorialContinue");
    s.h.Frames(2);
    EXPECT_EQ(kv::Scenes::ActiveName(), "Empty");
    // The horn lesson has already saved a 1. Clearing it makes the next check prove that Continue
    // writes the preference itself.
    kv::Prefs::SetInt(PrefKeys::TutorialComplete, 0);
    s.Send(Via::LevelEnabler, "tutorialContinue");
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::TutorialComplete), 1);
    s.h.Frames(2);
    EXPECT_EQ(kv::Scenes::ActiveName(), "GameUI");
}

// The counterpart of the test above: same dispatcher, command and target scene, but the complete
// pop-up is not up, so neither the scene nor the saved preference may change.
TEST(TutorialSteps, ContinueDoesNothingBeforeTheTutorialIsComplete) {
    PopUpScene s(1);
    GlobalVariables::loadScene = "GameUI";
    s.Send(Via::LevelEnabler, "tutorialContinue");
    s.h.Frames(2);
    EXPECT_EQ(kv::Scenes::ActiveName(), "Empty");
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::TutorialComplete), 0);
}

}  // namespace
}  // namespace kovalane::testing
