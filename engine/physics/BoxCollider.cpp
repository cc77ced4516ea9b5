// BoxCollider only registers itself; the physics world reads its fields and
// its object's pose. A collider under a Rigidbody is re-read every step; one
// without is static: read when switched on and when told to (SyncTransform,
// or PhysicsWorld::SyncTransforms after moving a whole pattern), so ten
// thousand track volumes cost nothing while they stand still.

#include "engine/physics/BoxCollider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace kv {

void BoxCollider::OnEnable() {
    Physics::Current().Add(this);
}
void BoxCollider::OnDisable() {
    if (world_) world_->Remove(this);
}

void BoxCollider::SyncTransform() {
    if (world_) world_->SyncTransform(this);
}

Vec3 BoxCollider::worldCenter() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * (t.lossyScale() * center);
}

KV_REGISTER_COMPONENT(BoxCollider) {
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
    t.Field("isTrigger", &BoxCollider::isTrigger);
    t.Method("SyncTransform", &BoxCollider::SyncTransform);
}

}  // namespace kv
