// The physics façade. Components join whatever world is current when they are
// enabled; with none set, a private world takes them and is never stepped, so
// a component made in a menu scene or a bare test is inert rather than broken.

#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace kv {
namespace {

PhysicsWorld* gCurrent = nullptr;

PhysicsWorld& Fallback() {
    static PhysicsWorld* world = new PhysicsWorld();  // lives to the end of the process
    return *world;
}

}  // namespace

void Physics::SetCurrent(PhysicsWorld* world) {
    gCurrent = world;
}
PhysicsWorld& Physics::Current() {
    return gCurrent ? *gCurrent : Fallback();
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

}  // namespace kv
