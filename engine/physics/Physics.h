#pragma once
// What the game calls for physics: the current physics world, ray casts and
// the components (Rigidbody, BoxCollider, RailTrack, RailWheel).

#include <cstdint>
#include <limits>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"

namespace kv {

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Ref<GameObject> object;
    Ref<BoxCollider> collider;
};

class Physics {
public:
    /// The world components join when enabled. The engine sets it; nullptr selects
    /// an internal world that is never stepped, so calls are always safe.
    static void SetCurrent(PhysicsWorld* world);
    static PhysicsWorld& Current();

    /// First solid collider hit by the ray (direction need not be unit length);
    /// only objects whose layer bit is set in layerMask count.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kAllLayers);
};

}  // namespace kv
