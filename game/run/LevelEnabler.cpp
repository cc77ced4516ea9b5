// LevelEnabler: the scene's keeper of the travel direction and the
// free-coins button, and the second in-game command dispatcher.
//
// What it is for: the controls that the run controller does not answer
// (the tutorial-complete pop-up's continue, the free-coins button, the store
// link, the menu from the opening sequence) send their commands here. Its
// rows are in the one command table (RunCommands.cpp) beside the run
// controller's, with the pop-up work done by the run controller's own
// operations.
// It also registers the focus-loss listener for the run: a window that goes
// to the background during play sends the pause command.
// What it never does: keep its own copy of the run state.

#include "game/run/LevelEnabler.h"

#include "engine/app/FocusLoss.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/run/RunCommands.h"
#include "game/run/internal/RunSupport.h"

namespace kovalane {

int LevelEnabler::TrainDirection = 1;
bool LevelEnabler::ReverseDone = false;

namespace {

kv::Ref<LevelEnabler> sMee;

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

// What a command does is one row of the command table (RunCommands.cpp).
void LevelEnabler::OnButtonClick(std::string str) {
    DispatchRunCommand(CommandVia::LevelEnabler, str, GamePlayManager::Instance(), this);
}

void LevelEnabler::UseFreeCoins() {
    if (!dollerbutonactive) return;
    run::Click();
    if (GamePlayManager* gm = GamePlayManager::Instance())
        if (kv::GameObject* button = gm->dollerbutton.get()) button->SetActive(false);
    dollerbutonactive = false;
    Invoke("dolleractive", kFreeCoinsRearmSeconds);
}

void LevelEnabler::dolleractive() {
    if (GamePlayManager* gm = GamePlayManager::Instance())
        if (kv::GameObject* button = gm->dollerbutton.get()) button->SetActive(true);
    dollerbutonactive = true;
}

void LevelEnabler::Step() {
    kv::GameObject* home = homeButton.get();
    const bool opening = GlobalVariables::mGameState == eGAME_STATE::InitialDelay;
    if (home && home->activeSelf() != opening) home->SetActive(opening);
}

KV_REGISTER_COMPONENT(LevelEnabler) {
    t.StaticField("TrainDirection", &LevelEnabler::TrainDirection);
    t.StaticField("ReverseDone", &LevelEnabler::ReverseDone);
    t.Field("dollerbutonactive", &LevelEnabler::dollerbutonactive);
    t.Field("homeButton", &LevelEnabler::homeButton);
    t.Method("OnButtonClick", &LevelEnabler::OnButtonClick);
    t.Method("dolleractive", &LevelEnabler::dolleractive);
    t.CommandDispatcher("OnButtonClick");
    t.OnReset([] { sMee = nullptr; });
}

}  // namespace kovalane
