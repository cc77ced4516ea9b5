#pragma once
// Sits on an AITrainStart or AICarStart volume and sets its traffic off when
// the player's engine reaches it: the computer-driven train if there is one,
// else every road vehicle's path mover.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class AIWayPointMovement;

class TrainAIEnableOnTrigger : public kv::Component {
public:
    /// The train this volume starts; may be empty.
    kv::Ref<AIWayPointMovement> _TrainAIScript;
    /// One path mover per road vehicle, started when there is no train.
    std::vector<kv::Ref<kv::PathMover>> _CarsAIScript;

    /// Called by the engine's trigger handler when the engine enters the volume.
    void OnTriggerToEnableAIMovement();
};

}  // namespace kovalane
