// The in-game command table and its dispatch.
//
// What it is for: both in-game dispatchers hand every command here. A row
// names the run state, the command, the dispatcher that answers it, the
// lesson gate and the action; the actions are the run controller's own
// operations, so a row reads as one line of the game's rules.
// The one decision to know: the tutorial-complete pop-up holds every command
// of the run controller, and every play command of the level enabler except
// the pop-up's own continue; the level enabler's rows over a pop-up answer
// regardless, as they always have.
// What it never does: keep a copy of the run state, or answer a command
// that no row names.

#include "game/run/RunCommands.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/GamePlayManager.h"
#include "game/run/LevelEnabler.h"
#include "game/run/internal/RunSupport.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

using namespace run;

namespace {

// The crash continue's reward code; a video asked for with no code grants nothing.
constexpr int kCrashContinueReward = 6;
constexpr int kNoReward = 0;

// ---- play

void CameraView(RunCommand& c) {
    Click();
    if (c.gm->IsInstructionAvlaiable) c.gm->CameraHintStep();
    c.gm->OnChangeCameraButtonClick();
}
void Horn(RunCommand& c) {
    c.gm->OnHornClick();
}
// On the horn lesson only the run controller's OK ends the tutorial.
void LessonOkEndsTutorial(RunCommand& c) {
    Click();
    c.gm->StepOnInstructionOk(true);
}
void LessonOk(RunCommand& c) {
    Click();
    c.gm->StepOnInstructionOk(false);
}
void Pause(RunCommand& c) {
    c.gm->EnablePausePopUp();
    Click();
}
void Lights(RunCommand& c) {
    GamePlayManager& gm = *c.gm;
    gm.isLightsOn = !gm.isLightsOn;
    Click();
    if (TrainMovementScript* train = gm._trainMovementScript.get()) train->SetLights(gm.isLightsOn);
}
void CrashContinueVideo(RunCommand&) {
    Click();
    AdManager::AskRewarded(kCrashContinueReward);
}
void CrashGiveUp(RunCommand& c) {
    FailTheRun(*c.gm);
}
void OpenExit(RunCommand& c) {
    Click();
    c.gm->OnBackCommand();
}
void TutorialContinue(RunCommand& c) {
    kv::Prefs::SetInt(PrefKeys::TutorialComplete, 1);
    Click();
    AdManager::AskInterstitial();
    c.gm->Loadgamefromtutorial();
}
void FreeCoins(RunCommand& c) {
    if (c.enabler) c.enabler->UseFreeCoins();
}
void OpeningMenu(RunCommand&) {
    GlobalVariables::iMenuEnableIndex = 4;
    kv::Scenes::Load("GameUI");
    Click();
}

// ---- results and the pause panel

void Retry(RunCommand& c) {
    Click();
    c.gm->OnRetryClick();
}
void NextLevel(RunCommand& c) {
    c.gm->OnNextClick();
    Click();
}
void Home(RunCommand& c) {
    Click();
    c.gm->OnHomeClick();
}
void JustClick(RunCommand&) {
    Click();  // the exit pop-up never opens over a result; more games is a link
}
void ShareResult(RunCommand& c) {
    Click();
    c.gm->OnShareButtonInPopUpClick();
}
void ShareOnPage(RunCommand&) {
    kv::Log::Info("Share FB Btn");
    Click();
}
void ResultVideo(RunCommand&) {
    Click();
    AdManager::AskRewarded(kNoReward);
}
void Resume(RunCommand& c) {
    Click();
    c.gm->ClosePausePopUp();
}
void SoundToggle(RunCommand& c) {
    Click();
    if (SoundController* sound = SoundController::Instance()) sound->ChangeSoundState();
    c.gm->CheckSoundImage();
}
void MoreGamesLink(RunCommand&) {
    Click();
    if (AdManager* ads = AdManager::Instance()) ads->Moregames();
}

// ---- tutorial hints

void HintOk(RunCommand& c) {
    Click();
    c.gm->CloseInstructionHint();
}
void HintHalt(RunCommand& c) {
    Click();
    kv::Time::setTimeScale(1);
    kv::Log::Info("Halt");
    c.gm->CloseInstructionHint();
}

// ---- the exit confirmation

// Opened during play, the panel stays until PlayOn or Exit.
void ExitBack(RunCommand& c) {
    Click();
    if (!GamePlayManager::InPlayArea) c.gm->OnPlayOnClick();
}
void ExitLeave(RunCommand& c) {
    if (GamePlayManager::InPlayArea) c.gm->ShowFailRef();
}
void ExitPlayOn(RunCommand& c) {
    if (GamePlayManager::InPlayArea)
        c.gm->CloseExit();
    else
        c.gm->OnPlayOnClick();
    Click();
}

// ---- invitations

void ShareCancel(RunCommand& c) {
    Click();
    c.gm->OnShareCancelClick();
}
void RateClose(RunCommand& c) {
    Click();
    c.gm->CloseRatePopUp();
}
// Agreeing to either invitation brings up the game's own rate prompt over the
// result: there is no share service on the machine, so a player who wants to
// pass the game on is offered the one way the game has. Sharing still counts
// as done, so the share invitation never comes back.
void OpenRatePrompt() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRatePopup();
}
void ShareAccept(RunCommand& c) {
    ShareResult(c);
    OpenRatePrompt();
}
void RateAccept(RunCommand& c) {
    RateClose(c);
    OpenRatePrompt();
}

using S = eGAME_STATE;
using V = CommandVia;
using G = LessonGate;
using L = e_INSTRUCTION_STATE;

// Opening, station stops and the pause's first 0.8 s (Station) take no commands.
const RunCommandRow kRows[] = {
    {S::InitialDelay, "homegg", V::LevelEnabler, OpeningMenu, G::Any, L::NoInstruction, false,
     true},

    {S::GamePlay, "CameraButton", V::Both, CameraView, G::OwnLesson, L::CameraButton},
    {S::GamePlay, "Horn", V::Both, Horn, G::OwnLesson, L::Horn},
    {S::GamePlay, "InsOkButton", V::RunController, LessonOkEndsTutorial},
    {S::GamePlay, "InsOkButton", V::LevelEnabler, LessonOk},
    {S::GamePlay, "PauseButton", V::Both, Pause, G::NoLesson},
    {S::GamePlay, "Light", V::RunController, Lights, G::NoLesson},
    {S::GamePlay, "ReverseBtn", V::RunController, CrashContinueVideo, G::NoLesson},
    {S::GamePlay, "CloseCrash", V::RunController, CrashGiveUp, G::NoLesson},
    {S::GamePlay, "VeltoBackButton", V::RunController, OpenExit, G::NoLesson},
    {S::GamePlay, "VeltoBackButton", V::LevelEnabler, OpenExit},
    {S::GamePlay, "tutorialContinue", V::LevelEnabler, TutorialContinue, G::Any, L::NoInstruction,
     true},
    {S::GamePlay, "FreeCoins", V::LevelEnabler, FreeCoins},

    {S::LevelComplete, "Retry", V::RunController, Retry},
    {S::LevelComplete, "Retry_lc", V::LevelEnabler, Retry},
    {S::LevelComplete, "NextLevel", V::LevelEnabler, NextLevel},
    {S::LevelComplete, "Home", V::Both, Home},
    {S::LevelComplete, "Share", V::RunController, ShareResult},
    {S::LevelComplete, "ShareFBBtn", V::LevelEnabler, ShareOnPage},
    {S::LevelComplete, "RewardVideo", V::RunController, ResultVideo},
    {S::LevelComplete, "MoreGames", V::Both, JustClick},
    {S::LevelComplete, "VeltoBackButton", V::Both, JustClick},

    {S::LevelFailed, "Retry", V::Both, Retry},
    {S::LevelFailed, "Home", V::Both, Home},
    {S::LevelFailed, "MoreGames", V::Both, JustClick},
    {S::LevelFailed, "VeltoBackButton", V::Both, JustClick},

    {S::Pause, "Resume", V::Both, Resume},
    {S::Pause, "Retry", V::Both, Retry},
    {S::Pause, "Sound", V::Both, SoundToggle},
    {S::Pause, "Home", V::Both, Home},
    {S::Pause, "MoreGames", V::RunController, JustClick},
    {S::Pause, "MoreGames", V::LevelEnabler, MoreGamesLink},

    {S::Instruction, "InsOkButton", V::Both, HintOk},
    {S::Instruction, "Halt", V::Both, HintHalt},

    {S::ExitPopUp, "VeltoBackButton", V::Both, ExitBack},
    {S::ExitPopUp, "Exit", V::Both, ExitLeave},
    {S::ExitPopUp, "PlayOn", V::Both, ExitPlayOn},

    {S::Share, "Share", V::Both, ShareAccept},
    {S::Share, "Cancel", V::Both, ShareCancel},
    {S::Share, "VeltoBackButton", V::Both, ShareCancel},

    {S::Rate, "Rate", V::Both, RateAccept},
    {S::Rate, "Cancel", V::Both, RateClose},
    {S::Rate, "Later", V::Both, RateClose},
    {S::Rate, "VeltoBackButton", V::Both, RateClose},
};

bool Answers(CommandVia row, CommandVia via) {
    return (static_cast<unsigned>(row) & static_cast<unsigned>(via)) != 0;
}

}  // namespace

std::span<const RunCommandRow> RunCommandTable() {
    return kRows;
}

const RunCommandRow* FindRunCommand(eGAME_STATE state, const std::string& command, CommandVia via) {
    for (const RunCommandRow& row : kRows)
        if (row.state == state && Answers(row.via, via) && command == row.command) return &row;
    return nullptr;
}

bool DispatchRunCommand(CommandVia via, const std::string& command, GamePlayManager* gm,
                        LevelEnabler* enabler) {
    const eGAME_STATE state = GlobalVariables::mGameState;
    if (gm && via == CommandVia::RunController)
        kv::Log::Info(std::string(NameOf(state)) + " : " + command + " : " +
                      YesNo(gm->IsInstructionAvlaiable) + " : " +
                      NameOf(GlobalVariables::mInsState));
    const RunCommandRow* row = FindRunCommand(state, command, via);
    if (!row) return false;
    if (!gm && !row->needsNoRun) return false;  // every other row works on the run controller
    if (gm) {
        const bool completeUp = gm->isTutorialCompletePopUpShow;
        if (row->needsTutorialComplete) {
            if (!completeUp) return false;
        } else if (completeUp &&
                   (via == CommandVia::RunController || row->state == eGAME_STATE::GamePlay)) {
            return false;
        }
        if (gm->IsInstructionAvlaiable) {
            if (row->gate == LessonGate::NoLesson) return false;
            if (row->gate == LessonGate::OwnLesson && GlobalVariables::mInsState != row->lesson)
                return false;
        }
    }
    RunCommand c{gm, enabler, command};
    row->action(c);
    return true;
}

}  // namespace kovalane
