// Rigidbody is the game's handle on a body: settings as fields, state behind
// checks. Everything that can carry a bad number in (forces, torques, set
// velocities) is checked here, so a NaN from game code never reaches the
// solver; the first one per body is logged, the rest are dropped quietly.

#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace kv {

bool Rigidbody::Accept(const Vec3& v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    if (!reportedBadValue_) {
        reportedBadValue_ = true;
        LogWarning(std::string("dropped a non-finite ") + what +
                   " (further ones on this body are dropped silently)");
    }
    return false;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (Accept(v, "velocity")) velocity_ = v;
}
void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (Accept(w, "angular velocity")) angularVelocity_ = w;
}
void Rigidbody::AddForce(const Vec3& f) {
    if (!isKinematic && Accept(f, "force")) force_ += f;
}
void Rigidbody::AddRelativeForce(const Vec3& f) {
    if (!isKinematic && Accept(f, "force")) force_ += transform().rotation() * f;
}
void Rigidbody::AddTorque(const Vec3& t) {
    if (!isKinematic && Accept(t, "torque")) torque_ += t;
}
void Rigidbody::AddRelativeTorque(const Vec3& t) {
    if (!isKinematic && Accept(t, "torque")) torque_ += transform().rotation() * t;
}

void Rigidbody::OnEnable() {
    Physics::Current().Add(this);
}
void Rigidbody::OnDisable() {
    if (world_) world_->Remove(this);
    force_ = torque_ = Vec3(0);
}

[[maybe_unused]] static const bool kConstraintsEnum = RegisterEnum<RigidbodyConstraints>();

KV_REGISTER_COMPONENT(Rigidbody) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("constraints", &Rigidbody::constraints);
    t.Method("AddForce", &Rigidbody::AddForce);
    t.Method("AddRelativeForce", &Rigidbody::AddRelativeForce);
    t.Method("AddTorque", &Rigidbody::AddTorque);
    t.Method("AddRelativeTorque", &Rigidbody::AddRelativeTorque);
    t.Method("GetVelocity", &Rigidbody::GetVelocity);
    t.Method("SetVelocity", &Rigidbody::SetVelocity);
}

}  // namespace kv
