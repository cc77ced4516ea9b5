// The scene's keeper of the travel direction and the free-coins button.
// Its command table (the second in-game dispatcher) arrives with the pop-ups.

#include "game/run/LevelEnabler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"

namespace kovalane {

int LevelEnabler::TrainDirection = 1;
bool LevelEnabler::ReverseDone = false;

namespace {
kv::Ref<LevelEnabler> sMee;
}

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
}

// The in-game command table is filled in with the pop-ups and the tutorial flow.
void LevelEnabler::OnButtonClick(std::string /*str*/) {}

// The free-coins button comes back (30 seconds after it was used).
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
    t.OnReset([] { sMee = nullptr; });
}

}  // namespace kovalane
