#pragma once
// One physics world: the bodies, colliders and rails of the loaded scenes.
// The engine calls Step once per fixed step, after the components' FixedStep,
// and DeliverEvents right after it.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"

namespace kv {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step: forces, rails and free bodies, then the contacts of the new poses.
    void Step(double dt);
    /// Hands the contact changes of the last step to the components of both objects.
    void DeliverEvents();

    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 std::uint32_t layerMask = 0xffffffffu) const;

    /// Re-reads the poses of colliders that have no body (they are read when
    /// switched on; call this after moving them, e.g. a whole track pattern).
    void SyncTransforms();
    void SyncTransform(BoxCollider* collider);

    /// A hash of every body's state, for replays and determinism checks.
    std::uint64_t StateHash() const;

    Vec3 gravity{0, -9.81f, 0};
    /// Height of the ground free bodies land on when they never rode a rail.
    float groundHeight = 0;

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::size_t ContactCount() const;
    std::size_t TrainCount() const;

    // Components join and leave through these (OnEnable / OnDisable).
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(BoxCollider* collider);
    void Remove(BoxCollider* collider);
    void Add(RailTrack* track);
    void Remove(RailTrack* track);
    void Add(RailWheel* wheel);
    void Remove(RailWheel* wheel);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
