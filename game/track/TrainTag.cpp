/*
 * Recognises the train by tag and switches off a spent volume's collider.
 */
#include "game/track/TrainTag.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace kovalane {

bool IsTrainDriver(const kv::GameObject* o) {
    // Any ancestor's tag counts, not just the root's; null gives false.
    for (; o; o = o->parent())
        if (o->CompareTag("TrainDriver")) return true;
    return false;
}

void SwitchOffOwnCollider(kv::Component& self) {
    if (auto* box = self.GetComponent<kv::BoxCollider>()) box->setEnabled(false);
}

}  // namespace kovalane
