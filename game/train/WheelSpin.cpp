// Wheels turned by the car's own speed; see WheelSpin.h.
//
// Why not copy the driven axles' angle: under power or braking those spin
// faster or slower than the rails let them grip, and the coaches' wheels are
// nowhere near them. What a player reads as "the wheels turn with the train"
// is the rolling rate of the car itself.

#include "game/train/WheelSpin.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kovalane {

namespace {
constexpr float kTurn = 6.2831853f;
}

float WheelSpin::Advance(float angle, float speedAlong, float radius, float dt) {
    if (!(radius > 0.01f) || !std::isfinite(speedAlong) || !std::isfinite(dt)) return angle;
    float a = std::fmod(angle + speedAlong / radius * dt, kTurn);
    if (a < 0) a += kTurn;
    return a;
}

void WheelSpin::OnCreate() {
    rest_ = transform().localRotation;
    if (kv::Transform* rod = _CouplingRod.get()) rodRest_ = rod->localPosition;
}

void WheelSpin::Step() {
    if (!searched_) {
        // The car's body is the nearest rigid body above the wheel; looked up
        // once, the hierarchy of a train never changes under it.
        if (kv::GameObject* up = gameObject().parent())
            car_ = up->GetComponentInParent<kv::Rigidbody>();
        searched_ = true;
    }
    const kv::Rigidbody* car = car_.get();
    if (!car) return;
    const float along = glm::dot(car->velocity(), car->transform().forward());
    angle_ = Advance(angle_, along, radius, static_cast<float>(kv::Time::deltaTime()));
    transform().localRotation = rest_ * glm::angleAxis(angle_, kv::Vec3(1, 0, 0));
    if (kv::Transform* rod = _CouplingRod.get(); rod && crankRadius > 0)
        rod->localPosition =
            rodRest_ + kv::Vec3(0, -std::sin(angle_), std::cos(angle_)) * crankRadius;
}

KV_REGISTER_COMPONENT(WheelSpin) {
    t.Field("radius", &WheelSpin::radius);
    t.Field("_CouplingRod", &WheelSpin::_CouplingRod);
    t.Field("crankRadius", &WheelSpin::crankRadius);
}

}  // namespace kovalane
