// The brake and reverse buttons.
//
// What it is for: a finger held on the brake sets the player's brake flag
// (the wheels then build drag); the reverse button flips the travel direction,
// braking while it does. The race opponent brakes through the same object.
// The one decision to know: Instance() is always the brake button. The scene
// holds two of these, and everyone who calls through Instance() (emergency
// stop, crash recovery, the opponent) means the brake, never the reverse.
// What it never does: act outside GamePlay or during a crash.

#include "game/train/TrainBreakScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/GlobalVariables.h"
#include "game/rewards/SoundController.h"
#include "game/run/GamePlayManager.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/LevelEnabler.h"

namespace kovalane {

bool TrainBreakScript::waitForbreak = false;

namespace {
kv::Ref<TrainBreakScript> sInstance;

bool IsBrakeButton(const TrainBreakScript* b) {
    return b && !b->isReverse;
}
}  // namespace

TrainBreakScript* TrainBreakScript::Instance() {
    if (TrainBreakScript* cached = sInstance.get(); IsBrakeButton(cached)) return cached;
    sInstance = nullptr;
    kv::World* world = kv::World::Current();
    if (!world) return nullptr;
    for (TrainBreakScript* b : world->FindObjectsOfType<TrainBreakScript>())
        if (IsBrakeButton(b)) {
            sInstance = b;
            return b;
        }
    return nullptr;
}

void TrainBreakScript::SetInstance(TrainBreakScript* button) {
    // A reverse button handed in would make every emergency stop flip the
    // direction instead; the next read searches for the brake button instead.
    sInstance = IsBrakeButton(button) ? button : nullptr;
}

void TrainBreakScript::OnStart() {
    waitForbreak = false;
    LevelEnabler::TrainDirection = 1;
    if (isReverse) ShowFace(1);
}

void TrainBreakScript::ShowFace(int index) {
    ReverseButtons[static_cast<std::size_t>(index)].ApplyTo(GetComponent<kv::Image>());
}

void TrainBreakScript::SetThrottleSlider(float value) {
    GamePlayManager* gm = GamePlayManager::Instance();
    if (kv::Slider* s = gm ? gm->_gAccelSlider.get() : nullptr) s->SetValue(value);
}

namespace {
void PlayBrakeSound() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayBreakSound();
}
void StopBrakeSound() {
    if (SoundController* sound = SoundController::Instance()) sound->StopBreakSound();
}
}  // namespace

void TrainBreakScript::UseBreak() {
    GamePlayManager* gm = GamePlayManager::Instance();
    if (!gm || GlobalVariables::mGameState != eGAME_STATE::GamePlay || gm->levelCrashed) return;
    if (!isReverse) {
        // Level 3 teaches nothing: a leftover instruction must not swallow the brake.
        if (GlobalVariables::iCurrentLevel == 3) gm->IsInstructionAvlaiable = false;
        if (gm->IsInstructionAvlaiable &&
            GlobalVariables::mInsState == e_INSTRUCTION_STATE::Break) {
            gm->ChangeInstructionState(e_INSTRUCTION_STATE::Horn);
            gm->f_DiffInSpeed = 0;
            SetThrottleSlider(0);
            gm->mb_IsBreak = true;
            PlayBrakeSound();
        } else if (!gm->IsInstructionAvlaiable) {
            gm->f_DiffInSpeed = -1;
            SetThrottleSlider(0);
            gm->mb_IsBreak = true;
            PlayBrakeSound();
        }
        return;
    }
    GameTimerHandler* timer = GameTimerHandler::Instance();
    if (!timer || !timer->isTimmerUpdate) {
        kv::Log::Info("reverse dont work");
        return;
    }
    LevelEnabler::ReverseDone = false;
    LevelEnabler::TrainDirection = -LevelEnabler::TrainDirection;
    if (LevelEnabler::TrainDirection == -1) {
        SetThrottleSlider(3);
        gm->mb_IsBreak = true;
        PlayBrakeSound();
        ShowFace(0);
        if (kv::GameObject* o = reverseIndication.get()) o->SetActive(true);
    } else {
        // Back to forward: hold the brake half a second whatever the finger
        // does, then let go and open the throttle (pickup).
        if (kv::GameObject* o = reverseIndication.get()) o->SetActive(false);
        waitForbreak = true;
        gm->mb_IsBreak = true;
        SetThrottleSlider(0.1f);
        ShowFace(1);
        Invoke("pickup", 0.5);
    }
    kv::Log::Info("train direction : " + std::to_string(LevelEnabler::TrainDirection));
}

void TrainBreakScript::PostBreak() {
    if (!waitForbreak)
        if (GamePlayManager* gm = GamePlayManager::Instance()) gm->mb_IsBreak = false;
    StopBrakeSound();
}

void TrainBreakScript::pickup() {
    if (GamePlayManager* gm = GamePlayManager::Instance()) gm->mb_IsBreak = false;
    SetThrottleSlider(3);
    waitForbreak = false;
}

void TrainBreakScript::UseAIBreak() {
    GamePlayManager* gm = GamePlayManager::Instance();
    if (!gm || GlobalVariables::mGameState != eGAME_STATE::GamePlay || isReverse) return;
    if (GlobalVariables::iCurrentLevel == 3) gm->IsInstructionAvlaiable = false;
    if (gm->IsInstructionAvlaiable && GlobalVariables::mInsState == e_INSTRUCTION_STATE::Break) {
        gm->ChangeInstructionState(e_INSTRUCTION_STATE::Horn);
        gm->f_DiffInSpeed_AI = 0;
        gm->mb_IsAIBreak = true;
        PlayBrakeSound();
    } else if (!gm->IsInstructionAvlaiable) {
        gm->f_DiffInSpeed_AI = -1;
        gm->mb_IsAIBreak = true;
        PlayBrakeSound();
    }
    kv::Log::Info(std::string("--UseAIBreak::") + (gm->mb_IsAIBreak ? "True" : "False"));
}

void TrainBreakScript::PostAIBreak() {
    if (!waitForbreak)
        if (GamePlayManager* gm = GamePlayManager::Instance()) gm->mb_IsAIBreak = false;
    StopBrakeSound();
    kv::Log::Info("--PostAIBreak..");
}

KV_REGISTER_COMPONENT(TrainBreakScript) {
    t.StaticField("waitForbreak", &TrainBreakScript::waitForbreak);
    t.Field("isReverse", &TrainBreakScript::isReverse);
    t.Field("ReverseButtons", &TrainBreakScript::ReverseButtons);
    t.Field("reverseIndication", &TrainBreakScript::reverseIndication);
    t.Method("UseBreak", &TrainBreakScript::UseBreak);
    t.Method("PostBreak", &TrainBreakScript::PostBreak);
    t.Method("UseAIBreak", &TrainBreakScript::UseAIBreak);
    t.Method("PostAIBreak", &TrainBreakScript::PostAIBreak);
    t.Method("pickup", &TrainBreakScript::pickup);
    t.OnReset([] { sInstance = nullptr; });
}

}  // namespace kovalane
