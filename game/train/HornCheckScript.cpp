// The horn button: held, it sounds and, every frame, asks the run controller
// to reward it (which pays only inside a horn zone, once per zone).

#include "game/train/HornCheckScript.h"

#include "engine/scene/Reflection.h"
#include "game/rewards/SoundController.h"
#include "game/run/GamePlayManager.h"

namespace kovalane {

void HornCheckScript::HornDown() {
    isHornClick = true;
    if (SoundController* sound = SoundController::Instance()) sound->StartHorn();
}

void HornCheckScript::HornUp() {
    isHornClick = false;
    if (SoundController* sound = SoundController::Instance()) sound->StopHorn();
}

void HornCheckScript::Step() {
    if (!isHornClick) return;
    if (GamePlayManager* gm = GamePlayManager::Instance()) gm->OnHornClick();
}

KV_REGISTER_COMPONENT(HornCheckScript) {
    t.Field("isHornClick", &HornCheckScript::isHornClick);
    t.Method("HornDown", &HornCheckScript::HornDown);
    t.Method("HornUp", &HornCheckScript::HornUp);
}

}  // namespace kovalane
