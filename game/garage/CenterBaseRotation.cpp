#include "game/garage/CenterBaseRotation.h"

#include "engine/core/Math.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kovalane {

// Turning about the parent's up axis before the object's own rotation adds
// to the yaw and leaves pitch and roll as they were, without going through
// Euler angles that flip near a steep tilt.
void CenterBaseRotation::Step() {
    const float degrees = static_cast<float>(kv::Time::deltaTime()) * f_RotationSpeed;
    if (degrees == 0) return;
    kv::Transform& t = transform();
    const kv::Quat yaw = glm::angleAxis(glm::radians(degrees), kv::Vec3(0, 1, 0));
    t.localRotation = glm::normalize(yaw * t.localRotation);
}

KV_REGISTER_COMPONENT(CenterBaseRotation) {
    t.Field("f_RotationSpeed", &CenterBaseRotation::f_RotationSpeed);
}

}  // namespace kovalane
