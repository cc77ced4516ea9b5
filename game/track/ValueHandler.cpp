/*
 * When the player's train enters this volume, asks the run controller to reset its
 * direction-change value; other objects are ignored.
 */
#include "game/track/ValueHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/run/GamePlayManager.h"
#include "game/track/TrainTag.h"

namespace kovalane {

void ValueHandler::OnTriggerEnter(const kv::TriggerEvent& e) {
    if (!IsTrainDriver(e.other.get())) return;
    // Without a run controller the contact does nothing.
    if (GamePlayManager* run = GamePlayManager::Instance())
        run->RequestToResetDirectionChangeValue();
}

KV_REGISTER_COMPONENT(ValueHandler) {}

}  // namespace kovalane
