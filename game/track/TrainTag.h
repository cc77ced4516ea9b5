#pragma once
// How scenery knows the player's train: the tag "TrainDriver" that the
// spawner gives it, on the object a volume met or on that object's root;
// and how a one-shot volume spends itself.

#include "engine/core/Forward.h"

namespace kovalane {

bool IsTrainDriver(const kv::GameObject* object);
/// Switches off the box collider beside this component: a one-shot volume is spent.
void SwitchOffOwnCollider(kv::Component& self);

}  // namespace kovalane
