// The run controller: the in-game command dispatcher, the pause, the exit
// confirmation, the share and rate invitations and the tutorial flow.
//
// What it is for: a control's command string arrives here and goes to its
// row of the command table (RunCommands.cpp), which picks the operation by
// run state and, during the tutorial, by the lesson shown. The operations
// below open and close the pop-ups that move the run between its states.
// The one decision to know: opening a pop-up during play stops game time
// only after its panel has played in (the pause after 0.8 s, the exit
// confirmation after 0.5 s, a tutorial hint after 0.2 s); an answer inside
// that wait cancels the pending stop.
// What it never does: score a run; the exit's failure goes through the same
// failure routine as any lost run.

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GamePlayManager.h"
#include "game/run/RunCommands.h"
#include "game/run/internal/RunSupport.h"
#include "game/tutorial/InstructionHandler.h"

namespace kovalane {

using namespace run;

// What a command does is one row of the command table (RunCommands.cpp).
void GamePlayManager::OnButtonClick(std::string str) {
    DispatchRunCommand(CommandVia::RunController, str, this, nullptr);
}

void GamePlayManager::OnBackCommand() {
    OnShowExitPopUp(eGAME_STATE::GamePlay);
}

// ---- pause

void GamePlayManager::EnablePausePopUp() {
    const kv::Transform* parent = transform().parent();
    kv::Log::Info(gameObject().name() + " : " +
                  (parent ? parent->gameObject().name() : std::string()));
    if (ButtonAnims* pause = _Pause.get()) pause->CallAllAnims();
    SetVisibleLayer(LayerOf(_Pause));
    SetInviisbleLayer(_GamePlayUI.get());
    if (GlobalVariables::isMultiPlayerMode) SetInviisbleLayer(_MapUI.get());
    // The panel takes 0.8 s to play in; meanwhile Station holds the train and
    // every control, so nothing slips through before time stops.
    GlobalVariables::SetRunState(eGAME_STATE::Station, "pause panel playing in");
    _ExitState = static_cast<int>(eGAME_STATE::Pause);
    Invoke("SetDelayOnPause", 0.8);
}

void GamePlayManager::OnPauseClick() {
    EnablePausePopUp();
}

void GamePlayManager::SetDelayOnPause() {
    kv::Time::setTimeScale(0);
    GlobalVariables::SetRunState(static_cast<eGAME_STATE>(_ExitState),
                                 "panel played in, time stops");
}

void GamePlayManager::ClosePausePopUp() {
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "pause closed");
    kv::Time::setTimeScale(1);
    SetVisibleLayer(_GamePlayUI.get());
    if (GlobalVariables::isMultiPlayerMode) SetVisibleLayer(_MapUI.get());
    ClosePanel(*this, _Pause);
    AdManager::AskInterstitial();
}

// ---- exit confirmation

void GamePlayManager::OnShowExitPopUp(eGAME_STATE state) {
    if (state == eGAME_STATE::LevelComplete || state == eGAME_STATE::LevelFailed) return;
    _ExitState = static_cast<int>(state);
    SetVisibleLayer(LayerOf(_ExitPopUp));
    InPlayArea = false;
    if (state == eGAME_STATE::GamePlay) {
        InPlayArea = true;
        Invoke("makedelaypause", 0.5);
    }
    GlobalVariables::SetRunState(eGAME_STATE::ExitPopUp, "exit confirmation opened");
    if (ButtonAnims* exit = _ExitPopUp.get()) exit->CallAllAnims();
    kv::Log::Info(std::string("Exit pop up --- ") + (InPlayArea ? "True" : "False"));
}

void GamePlayManager::makedelaypause() {
    kv::Time::setTimeScale(0);
}

void GamePlayManager::CloseExit() {
    // An answer inside the first half second must not be followed by the
    // pending stop, or the run would go on frozen with no panel to resume it.
    CancelInvoke("makedelaypause");
    ClosePanel(*this, _ExitPopUp);
    InPlayArea = false;
    kv::Time::setTimeScale(1);
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "play on from the exit confirmation");
}

void GamePlayManager::OnPlayOnClick() {
    ClosePanel(*this, _ExitPopUp);
    if (_ExitState == static_cast<int>(eGAME_STATE::LevelFailed)) {
        SetVisibleLayer(LayerOf(_LevelFailed));
        GlobalVariables::SetRunState(eGAME_STATE::LevelFailed,
                                     "exit confirmation closed over the failure");
    } else if (_ExitState == static_cast<int>(eGAME_STATE::LevelComplete)) {
        SetVisibleLayer(LayerOf(_LevelComplete));
        GlobalVariables::SetRunState(eGAME_STATE::LevelComplete,
                                     "exit confirmation closed over the result");
    }
}

void GamePlayManager::ShowFailRef() {
    CancelInvoke("makedelaypause");  // the failure pop-up's own timers need game time
    kv::Time::setTimeScale(1);
    ClosePanel(*this, _ExitPopUp);
    GlobalVariables::SetRunState(eGAME_STATE::LevelFailed, "exit during play");
    mb_isLevelWin = false;
    OnLevelFailed();
    // Leaving during play ends on the failure pop-up, like any lost run, but
    // at once: the failure routine's own half-second call is dropped, or the
    // run would be scored twice (its distance stored again, the share/rate
    // counter raised again).
    CancelInvoke("EnableLevelFailedPopUp");
    EnableLevelFailedPopUp();
    if (!CanvasOn(_LevelFailed)) {
        InPlayArea = false;
        ShowPanel(*this, _LevelFailed);
        SetInviisbleLayer(_GamePlayUI.get());
        _ExitState = static_cast<int>(eGAME_STATE::LevelFailed);
    }
}

void GamePlayManager::OnExitClick() {}

// ---- share and rate invitations

void GamePlayManager::CheckForRateOrSharePopUp() {
    int counter = kv::Prefs::GetInt(PrefKeys::iShareRateCounter) + 1;
    if (GameManager* profile = GameManager::Instance()) counter = ++profile->iShareRateCounter;
    kv::Prefs::SetInt(PrefKeys::iShareRateCounter, counter);
    RequestToCheckShareRatePopUp();
}

void GamePlayManager::RequestToCheckShareRatePopUp() {
    if (IsCareer()) return;
    const GameManager* profile = GameManager::Instance();
    const int n =
        profile ? profile->iShareRateCounter : kv::Prefs::GetInt(PrefKeys::iShareRateCounter);
    if (n == 0) return;
    // Share wins over rate where both fall due (15th, 30th, ...); a player who
    // has shared gets no invitation at all on those results.
    if (n % 5 == 0)
        OnSharePopUp();
    else if (n % 3 == 0)
        OnShowRatePopUp();
}

void GamePlayManager::OnSharePopUp() {
    const int shared = kv::Prefs::GetInt(PrefKeys::DoneWithSharing);
    kv::Log::Info("share check----- " + std::to_string(shared));
    if (shared == 1) return;
    ShowPanel(*this, _SharePopUp);
    SetInviisbleLayer(LayerOf(mb_isLevelWin ? _LevelComplete : _LevelFailed));
    GlobalVariables::SetRunState(eGAME_STATE::Share, "share invitation");
}

void GamePlayManager::OnShowRatePopUp() {
    ShowPanel(*this, _RatePopUp);
    SetInviisbleLayer(LayerOf(mb_isLevelWin ? _LevelComplete : _LevelFailed));
    GlobalVariables::SetRunState(eGAME_STATE::Rate, "rate invitation");
}

namespace {
// Closing an invitation puts the result pop-up it covered back.
void BackToResult(GamePlayManager& gm, const kv::Ref<ButtonAnims>& invitation) {
    gm.SetVisibleLayer(LayerOf(gm.mb_isLevelWin ? gm._LevelComplete : gm._LevelFailed));
    ClosePanel(gm, invitation);
    GlobalVariables::SetRunState(gm._ExitState == static_cast<int>(eGAME_STATE::LevelComplete)
                                     ? eGAME_STATE::LevelComplete
                                     : eGAME_STATE::LevelFailed,
                                 "invitation closed");
}
}  // namespace

void GamePlayManager::CloseRatePopUp() {
    BackToResult(*this, _RatePopUp);
}
void GamePlayManager::OnRateClick() {
    CloseRatePopUp();
}
void GamePlayManager::OnCancelRateClick() {
    CloseRatePopUp();
}
void GamePlayManager::OnLaterClick() {
    CloseRatePopUp();
}

void GamePlayManager::OnShareButtonInPopUpClick() {
    kv::Prefs::SetInt(PrefKeys::DoneWithSharing, 1);
    kv::Log::Info("share clicked " + std::to_string(kv::Prefs::GetInt(PrefKeys::DoneWithSharing)));
    OnShareCancelClick();
}

void GamePlayManager::OnShareCancelClick() {
    BackToResult(*this, _SharePopUp);
}

// ---- the tutorial flow

void GamePlayManager::ChangeInstructionState(e_INSTRUCTION_STATE mState) {
    GlobalVariables::mInsState = mState;
    if (InstructionHandler* overlay = InstructionHandler::Instance())
        overlay->ChangeInstructionState();
    IsInstructionAvlaiable = mState != e_INSTRUCTION_STATE::NoInstruction;
}

void GamePlayManager::SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE insState) {
    if (insState == e_INSTRUCTION_STATE::ChangeDirection_Left ||
        insState == e_INSTRUCTION_STATE::ChangeDirection_Right) {
        GlobalVariables::mInsSubState = insState;
        insState = e_INSTRUCTION_STATE::ChangeDirection;
    }
    _ExitState = static_cast<int>(eGAME_STATE::Instruction);
    ChangeInstructionState(insState);
    Invoke("SetDelayOnPause", 0.2);
}

void GamePlayManager::OnInstructionOkButtonClick(e_INSTRUCTION_STATE mNextState) {
    if (mNextState == e_INSTRUCTION_STATE::NoInstruction) kv::Time::setTimeScale(1);
    GlobalVariables::mInsState = mNextState;
    ChangeInstructionState(mNextState);
}

void GamePlayManager::CloseInstructionHint() {
    kv::Time::setTimeScale(1);
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "tutorial hint closed");
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
}

void GamePlayManager::CameraHintStep() {
    using S = e_INSTRUCTION_STATE;
    if (GlobalVariables::mInsSubState == S::CameraFreeHandMode) {
        // First press: the lesson stays, with the "tap again" line.
        GlobalVariables::mInsSubState = S::CameraDriverMode;
        ChangeInstructionState(S::CameraButton);
        return;
    }
    iCameraCurrentView = 3;  // the view change that follows lands on the free view
    GlobalVariables::mInsSubState = S::CameraFreeHandMode;
    ChangeInstructionState(S::TimeForLevels);
}

void GamePlayManager::StepOnInstructionOk(bool hornCompletesTutorial) {
    using S = e_INSTRUCTION_STATE;
    switch (GlobalVariables::mInsState) {
        case S::Speed:
            OnInstructionOkButtonClick(S::XpPoints);
            break;
        case S::XpPoints:
            OnInstructionOkButtonClick(S::Accelration);
            break;
        case S::TimeForLevels:
            OnInstructionOkButtonClick(S::SpeedLimit);
            break;
        case S::SpeedLimit:
            OnInstructionOkButtonClick(S::Speed);
            break;
        case S::Horn:
            if (hornCompletesTutorial) ShowTutorialComplete();
            break;
        default:
            break;
    }
}

void GamePlayManager::ShowTutorialComplete() {
    isTutorialCompletePopUpShow = true;
    kv::Log::Info("TutorialComplete");
    // Stored before the pop-up shows: a player who quits here has still done the tutorial.
    kv::Prefs::SetInt(PrefKeys::TutorialComplete, 1);
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    ShowPanel(*this, _TutorialComplete);
}

}  // namespace kovalane
