// RailWheel marks a body as part of a train on the rails and holds where on
// the network it stands; the physics world does the moving. A wheel finds
// its rail by itself (the nearest open track within snapDistance) the first
// step after it is enabled, so content only places trains near the line.

#include "engine/physics/RailWheel.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kv {

void RailWheel::Derail() {
    // The world frees the whole train at its next step: a train is all on or all off.
    if (onRail_) derailRequested_ = true;
    wantsRail_ = false;
}

void RailWheel::Rerail() {
    // Asked back before a derailment took effect, it simply stays on.
    derailRequested_ = false;
    if (onRail_) return;
    wantsRail_ = true;
}

void RailWheel::OnEnable() {
    if (!onRail_) wantsRail_ = true;
    Physics::Current().Add(this);
}
void RailWheel::OnDisable() {
    if (world_) world_->Remove(this);
}

KV_REGISTER_COMPONENT(RailWheel) {
    t.Field("radius", &RailWheel::radius);
    t.Field("height", &RailWheel::height);
    t.Field("friction", &RailWheel::friction);
    t.Field("snapDistance", &RailWheel::snapDistance);
    t.Field("train", &RailWheel::train);
    t.Method("Derail", &RailWheel::Derail);
    t.Method("Rerail", &RailWheel::Rerail);
}

}  // namespace kv
