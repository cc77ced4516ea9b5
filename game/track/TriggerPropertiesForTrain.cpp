#include "game/track/TriggerPropertiesForTrain.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Reflection.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {

void TriggerPropertiesForTrain::OnStart() {
    // Junction zones are live in every single-player run, whatever the scene
    // left them at; the race decides its junctions itself.
    if (mTriggerState != eTRIGGER_STATE::DirectionChangeEnable ||
        GlobalVariables::isMultiPlayerMode)
        return;
    if (auto* box = GetComponent<kv::BoxCollider>()) box->setEnabled(true);
}

KV_REGISTER_COMPONENT(TriggerPropertiesForTrain) {
    t.Field("mTriggerState", &TriggerPropertiesForTrain::mTriggerState);
    t.Field("SpeedLimit", &TriggerPropertiesForTrain::SpeedLimit);
    t.Field("mDirection", &TriggerPropertiesForTrain::mDirection);
    t.Field("mb_IsFakeDirectionAvalaiable",
            &TriggerPropertiesForTrain::mb_IsFakeDirectionAvalaiable);
    t.Field("mFakeDirection", &TriggerPropertiesForTrain::mFakeDirection);
}

}  // namespace kovalane
