/*
 * Hides one scene object when the train enters the trigger, then switches the trigger's own
 * collider off.
 */
#include "game/track/ObjectDisableHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/track/TrainTag.h"

namespace kovalane {

void ObjectDisableHandler::OnTriggerEnter(const kv::TriggerEvent& e) {
    // Leaving before the switch-off keeps the volume armed when something else enters.
    if (!IsTrainDriver(e.other.get())) return;
    if (kv::GameObject* o = disableObject.get()) o->SetActive(false);
    SwitchOffOwnCollider(*this);
}

KV_REGISTER_COMPONENT(ObjectDisableHandler) {
    t.Field("disableObject", &ObjectDisableHandler::disableObject);
}

}  // namespace kovalane
