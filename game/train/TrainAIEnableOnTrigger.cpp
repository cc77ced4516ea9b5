// Start volumes of traffic.
//
// What it is for: a computer-driven train or the cars at a crossing should
// set off only when the player is close enough to see them, so a volume on
// the line starts them when the engine's trigger handler reports it.
// The one decision to know: a volume with a train starts only the train; its
// road vehicles are left standing (a crossing shared with a train stays
// clear of cars while the train goes by).
// What it never does: it does not react to trigger contact itself (the
// engine's handler decides who counts as the engine), and it never stops
// traffic again. Vehicles destroyed since the scene was built are skipped.

#include "game/train/TrainAIEnableOnTrigger.h"

#include "engine/core/Log.h"
#include "engine/path/PathMover.h"
#include "engine/scene/Reflection.h"
#include "game/train/AIWayPointMovement.h"

namespace kovalane {

void TrainAIEnableOnTrigger::OnTriggerToEnableAIMovement() {
    kv::Log::Info("--->> OnTriggerToEnableAIMovement");
    if (AIWayPointMovement* train = _TrainAIScript.get()) {
        train->mb_IsStart = true;
        return;
    }
    for (const kv::Ref<kv::PathMover>& car : _CarsAIScript) {
        if (kv::PathMover* mover = car.get()) mover->Start();
    }
}

KV_REGISTER_COMPONENT(TrainAIEnableOnTrigger) {
    t.Field("_TrainAIScript", &TrainAIEnableOnTrigger::_TrainAIScript);
    t.Field("_CarsAIScript", &TrainAIEnableOnTrigger::_CarsAIScript);
    t.Method("OnTriggerToEnableAIMovement", &TrainAIEnableOnTrigger::OnTriggerToEnableAIMovement);
}

}  // namespace kovalane
