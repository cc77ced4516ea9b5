#pragma once
// A box in the object's space that takes part in contacts and ray casts.
// Switched on and off with the component's enabled flag: off drops its
// contacts silently, on again inside a volume gives a fresh entry.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kv {

class BoxCollider : public Component {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    /// Triggers report entry and exit; solid boxes report collisions and stop rays.
    bool isTrigger = false;

    /// A collider without a body is read when switched on; after moving it (or
    /// changing center/size), call this. Contacts carry on: no fresh entry.
    void SyncTransform();
    /// The box's centre in world space, from the object's current pose.
    Vec3 worldCenter() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsBodyAccess;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace kv
