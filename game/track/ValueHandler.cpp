#include "game/track/ValueHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/track/TrainTag.h"

namespace kovalane {

void ValueHandler::OnTriggerEnter(const kv::TriggerEvent& e) {
    if (!IsTrainDriver(e.other.get())) return;
    // The run controller is looked up by name: scenery must not depend on it.
    kv::World& world = gameObject().world();
    if (const kv::TypeInfo* type = kv::TypeRegistry::Get().Find("GamePlayManager"))
        if (kv::Component* run = world.FindComponentOfType(*type))
            world.CallByName(run->id(), "RequestToResetDirectionChangeValue");
}

KV_REGISTER_COMPONENT(ValueHandler) {}

}  // namespace kovalane
