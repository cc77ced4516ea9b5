#pragma once
// A body that physics moves: mass, velocity, spin, drag and constraints. With
// a RailWheel on the same object it rides the rails as part of a train; without
// one (or after a derailment) it flies freely and lands on the ground.

#include <cstdint>

#include "engine/core/EnumTable.h"
#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kv {

KV_ENUM(RigidbodyConstraints,
        None = 0,             // free to move and turn
        FreezePositionY = 1,  // a free body keeps its height (a rail sets height anyway)
        FreezeAll = 2,        // does not move or turn; a train with such a body stands still
);

class Rigidbody : public Component {
public:
    float mass = 1;
    /// Velocity is scaled by max(0, 1 - drag*dt) each step.
    float drag = 0;
    float angularDrag = 0.05f;
    /// Spin is clamped to this many radians per second.
    float maxAngularVelocity = 7;
    bool useGravity = true;
    /// Moved by its transform, not by physics; forces are ignored.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 velocity() const { return velocity_; }
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vec3& w);

    // Forces and torques act during the next step only.
    void AddForce(const Vec3& worldForce);
    void AddRelativeForce(const Vec3& localForce);
    void AddTorque(const Vec3& worldTorque);
    /// Torque in the body's own axes: x is a wheel's axle.
    void AddRelativeTorque(const Vec3& localTorque);

    /// Rides a rail as part of a train.
    bool IsOnRail() const { return onRail_; }
    /// Speed along the rail, positive towards the body's forward; 0 off the rail.
    float railSpeed() const { return railSpeed_; }

    // By-name versions for scenes and the scenario runner.
    Vec3 GetVelocity() { return velocity_; }
    void SetVelocity(Vec3 v) { setVelocity(v); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsBodyAccess;
    bool Accept(const Vec3& v, const char* what);

    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 force_{0, 0, 0};
    Vec3 torque_{0, 0, 0};
    float railSpeed_ = 0;
    // The pose physics gave it this step, so its colliders need not ask the transform.
    Vec3 placedPosition_{0, 0, 0};
    Quat placedRotation_{1, 0, 0, 0};
    std::uint64_t placedStep_ = 0;
    bool onRail_ = false;
    bool reportedBadValue_ = false;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace kv
