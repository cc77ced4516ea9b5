// LevelEnabler: the scene's keeper of the travel direction and the
// free-coins button, and the second in-game command dispatcher.
//
// What it is for: the controls that the run controller does not answer
// (the tutorial-complete pop-up's continue, the free-coins button, the store
// link, the menu from the opening sequence) send their commands here; the
// rest of its table mirrors the run controller's, with the pop-up work done
// by the run controller's own operations.
// The one decision to know: this dispatcher checks the tutorial-complete
// pop-up per row rather than up front, because its continue button is the
// one control that must work while that pop-up is up.
// It also registers the focus-loss listener for the run: a window that goes
// to the background during play sends the pause command.
// What it never does: keep its own copy of the run state.

#include "game/run/LevelEnabler.h"

#include "engine/app/FocusLoss.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/GamePlayManager.h"

namespace kovalane {

int LevelEnabler::TrainDirection = 1;
bool LevelEnabler::ReverseDone = false;

namespace {

kv::Ref<LevelEnabler> sMee;

void Click() {
    if (SoundController* sound = SoundController::Instance()) sound->OnButtonClick();
}

// Focus lost in the middle of a run: the same pause the pause button opens.
void PauseOnFocusLoss() {
    GamePlayManager* gm = GamePlayManager::Instance();
    if (!gm || GlobalVariables::mCurrentScene != eCURRENT_SCENE::GamePlay) return;
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    gm->OnButtonClick("PauseButton");
}

}  // namespace

LevelEnabler* LevelEnabler::mee() {
    return sMee.get();
}

void LevelEnabler::OnCreate() {
    sMee = this;
    ReverseDone = false;
    TrainDirection = 1;
    if (!GlobalVariables::isMultiPlayerMode) kv::Log::Info("Free Mode");
    dollerbutonactive = true;
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    focusHook_ = kv::FocusLoss::Listen(PauseOnFocusLoss);
}

void LevelEnabler::OnDestroy() {
    kv::FocusLoss::Forget(focusHook_);
    focusHook_ = 0;
}

void LevelEnabler::OnButtonClick(std::string str) {
    GamePlayManager* gm = GamePlayManager::Instance();
    const eGAME_STATE state = GlobalVariables::mGameState;
    if (state == eGAME_STATE::InitialDelay) {
        if (str == "homegg") {
            GlobalVariables::iMenuEnableIndex = 4;
            kv::Scenes::Load("GameUI");
            Click();
        }
        return;
    }
    if (!gm) return;  // every other row works on the run controller
    const auto ins = GlobalVariables::mInsState;
    const bool free = !gm->IsInstructionAvlaiable;
    const bool completeUp = gm->isTutorialCompletePopUpShow;
    switch (state) {
        case eGAME_STATE::GamePlay:
            if (str == "tutorialContinue") {
                if (!completeUp) return;
                kv::Prefs::SetInt(PrefKeys::TutorialComplete, 1);
                Click();
                if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
                gm->Loadgamefromtutorial();
                return;
            }
            if (completeUp) return;
            if (str == "CameraButton") {
                if (!free && ins != e_INSTRUCTION_STATE::CameraButton) return;
                Click();
                if (!free) gm->CameraHintStep();
                gm->OnChangeCameraButtonClick();
            } else if (str == "Horn") {
                if (!free && ins != e_INSTRUCTION_STATE::Horn) return;
                gm->OnHornClick();
            } else if (str == "InsOkButton") {
                const auto* steps = kv::EnumSlot<e_INSTRUCTION_STATE>::info;
                const char* step = steps ? steps->NameOf(static_cast<int>(ins)) : nullptr;
                kv::Log::Info(std::string("mini state ") + (step ? step : ""));
                Click();
                gm->StepOnInstructionOk(false);
            } else if (str == "PauseButton") {
                if (!free) return;
                gm->OnPauseClick();
                Click();
            } else if (str == "VeltoBackButton") {
                Click();
                gm->OnShowExitPopUp(eGAME_STATE::GamePlay);
            } else if (str == "FreeCoins") {
                if (!dollerbutonactive) return;
                Click();
                if (kv::GameObject* button = gm->dollerbutton.get()) button->SetActive(false);
                dollerbutonactive = false;
                Invoke("dolleractive", kFreeCoinsRearmSeconds);
            }
            break;
        case eGAME_STATE::LevelComplete:
            if (str == "Retry_lc") {
                gm->OnRetryClick();
                Click();
            } else if (str == "NextLevel") {
                gm->OnNextClick();
                Click();
            } else if (str == "Home") {
                gm->OnHomeClick();
                Click();
            } else if (str == "ShareFBBtn") {
                kv::Log::Info("Share FB Btn");
                Click();
            } else if (str == "MoreGames" || str == "VeltoBackButton") {
                Click();
            }
            break;
        case eGAME_STATE::LevelFailed:
            if (str == "Retry") {
                Click();
                gm->OnRetryClick();
            } else if (str == "Home") {
                gm->OnHomeClick();
                Click();
            } else if (str == "MoreGames" || str == "VeltoBackButton") {
                Click();
            }
            break;
        case eGAME_STATE::Pause:
            if (str == "MoreGames") {
                Click();
                if (AdManager* ads = AdManager::Instance()) ads->Moregames();
            } else {
                gm->PauseCommand(str);
            }
            break;
        case eGAME_STATE::Instruction:
            if (str != "InsOkButton" && str != "Halt") return;
            kv::Log::Info("Instruction");
            Click();
            if (str == "Halt") {
                kv::Time::setTimeScale(1);
                kv::Log::Info("Halt");
            }
            gm->CloseInstructionHint();
            break;
        case eGAME_STATE::ExitPopUp:
            if (str == "VeltoBackButton") {
                kv::Log::Info(std::string("in play area ") +
                              (GamePlayManager::InPlayArea ? "True" : "False"));
                Click();
                if (!GamePlayManager::InPlayArea) gm->OnPlayOnClick();
            } else if (str == "Exit") {
                if (!GamePlayManager::InPlayArea) return;
                GlobalVariables::mGameState = eGAME_STATE::GamePlay;
                gm->ShowFailRef();
            } else if (str == "PlayOn") {
                if (GamePlayManager::InPlayArea)
                    gm->CloseExit();
                else
                    gm->OnPlayOnClick();
                Click();
            }
            break;
        case eGAME_STATE::Share:
            if (str == "Share") {
                kv::Log::Info("in share button>>>>");
                Click();
                kv::Prefs::SetInt(PrefKeys::DoneWithSharing, 1);
                gm->OnShareCancelClick();
            } else if (str == "Cancel" || str == "VeltoBackButton") {
                Click();
                gm->OnShareCancelClick();
            }
            break;
        case eGAME_STATE::Rate:
            if (str == "Rate" || str == "Cancel" || str == "Later" || str == "VeltoBackButton") {
                Click();
                gm->CloseRatePopUp();
                // Agreeing to rate brings up the game's own rate prompt.
                if (str == "Rate")
                    if (AdManager* ads = AdManager::Instance()) ads->ShowRatePopup();
            }
            break;
        default:
            break;
    }
}

void LevelEnabler::dolleractive() {
    if (GamePlayManager* gm = GamePlayManager::Instance())
        if (kv::GameObject* button = gm->dollerbutton.get()) button->SetActive(true);
    dollerbutonactive = true;
}

KV_REGISTER_COMPONENT(LevelEnabler) {
    t.StaticField("TrainDirection", &LevelEnabler::TrainDirection);
    t.StaticField("ReverseDone", &LevelEnabler::ReverseDone);
    t.Field("dollerbutonactive", &LevelEnabler::dollerbutonactive);
    t.Method("OnButtonClick", &LevelEnabler::OnButtonClick);
    t.Method("dolleractive", &LevelEnabler::dolleractive);
    t.CommandDispatcher("OnButtonClick");
    t.OnReset([] { sMee = nullptr; });
}

}  // namespace kovalane
