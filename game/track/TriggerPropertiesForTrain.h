#pragma once
// The data on every trigger volume along the line: what kind of place it marks
// and the numbers that kind needs. The engine's TrainCollisionHandler reads it.

#include "engine/scene/Component.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class TriggerPropertiesForTrain : public kv::Component {
public:
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    int SpeedLimit = 0;  // SpeedLimiter: the new limit in speed units
    eDIRECTION_TO_CHANGE mDirection = eDIRECTION_TO_CHANGE::None;  // junction zones
    bool mb_IsFakeDirectionAvalaiable = false;
    eDIRECTION_TO_CHANGE mFakeDirection = eDIRECTION_TO_CHANGE::None;

protected:
    void OnStart() override;
};

}  // namespace kovalane
