#include "game/track/AITrainSignalHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/track/TrainSignalHandler.h"
#include "game/track/TrainTag.h"

namespace kovalane {

void AITrainSignalHandler::OnTriggerEnter(const kv::TriggerEvent& e) {
    // Computer-driven trains carry the obstacle tag; the player's train does not clear signals.
    kv::GameObject* other = e.other.get();
    if (!other || !other->CompareTag("Obstacle")) return;
    if (TrainSignalHandler* block = _trainSignalHandler.get()) block->SetSignalToGreen();
    SwitchOffOwnCollider(*this);  // once per reset
}

KV_REGISTER_COMPONENT(AITrainSignalHandler) {
    t.Field("_trainSignalHandler", &AITrainSignalHandler::_trainSignalHandler);
}

}  // namespace kovalane
