#pragma once
// What both trains' trigger handlers (the single-player engine and the race
// trains) read off a volume the engine enters: the tutorial hint it raises and
// the signal it belongs to. One place, so the two handlers can never disagree.

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Enumerations.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/track/InstructionTriggerScript.h"
#include "game/track/TrainSignalHandler.h"

namespace kovalane::trackvolumes {

/// The hint a tutorial volume raises; false for kinds that raise none.
inline bool HintFor(e_INSTRUCTION_TRIGGER trigger, e_INSTRUCTION_STATE* shown) {
    switch (trigger) {
        case e_INSTRUCTION_TRIGGER::SpeedTrigger:
            *shown = e_INSTRUCTION_STATE::SpeedLimit;
            return true;
        case e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger:
            *shown = e_INSTRUCTION_STATE::ChangeDirection_Left;
            return true;
        case e_INSTRUCTION_TRIGGER::ChangeDirectionRight_Trigger:
            *shown = e_INSTRUCTION_STATE::ChangeDirection_Right;
            return true;
        case e_INSTRUCTION_TRIGGER::HornTrigger:
            *shown = e_INSTRUCTION_STATE::Horn;
            return true;
        case e_INSTRUCTION_TRIGGER::StationStopTrigger:
            *shown = e_INSTRUCTION_STATE::Break;
            return true;
        case e_INSTRUCTION_TRIGGER::AITrainSignalTrigger:
            *shown = e_INSTRUCTION_STATE::Signals;
            return true;
        default:
            return false;
    }
}

/// The signal a volume belongs to sits on the volume; a signal post that keeps
/// its handler one level up is accepted too.
inline TrainSignalHandler* SignalOf(kv::GameObject& volume) {
    if (auto* s = volume.GetComponent<TrainSignalHandler>()) return s;
    return volume.parent() ? volume.parent()->GetComponent<TrainSignalHandler>() : nullptr;
}

/// The box a contact came through, or the volume's own box.
inline kv::BoxCollider* ColliderOf(const kv::Ref<kv::Component>& c, kv::GameObject* o) {
    if (auto* box = dynamic_cast<kv::BoxCollider*>(c.get())) return box;
    return o ? o->GetComponent<kv::BoxCollider>() : nullptr;
}

/// A volume without trigger data may be a tutorial hint: it raises its hint
/// once (its box switches off) and tells the run controller.
inline void RaiseHint(kv::GameObject& volume, const kv::Ref<kv::Component>& collider,
                      GamePlayManager* gm) {
    auto* hint = volume.GetComponent<InstructionTriggerScript>();
    e_INSTRUCTION_STATE shown{};
    if (!hint || !HintFor(hint->mTriggerState, &shown)) return;
    if (hint->mTriggerState == e_INSTRUCTION_TRIGGER::SpeedTrigger)
        GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::SpeedTrigger;
    if (auto* box = ColliderOf(collider, &volume)) box->setEnabled(false);
    if (gm) gm->SetInstructionVisibleOnTrigger(shown);
}

}  // namespace kovalane::trackvolumes
