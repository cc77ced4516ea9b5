#pragma once
// Vectors, quaternions and colours. World space is left-handed with Y up and
// Z forward; Euler angles are degrees, applied Z first, then X, then Y, so a
// positive Y turn swings forward (+Z) towards right (+X) and a positive X turn
// pitches forward downwards. The renderer converts to GL's clip space.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of QuatFromEuler.
Vec3 EulerFromQuat(const Quat& q);
/// Rotation that looks along forward with up as close to the given up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Translation * rotation * scale.
Mat4 ComposeMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale);

inline Vec3 Forward(const Quat& q) {
    return q * Vec3(0, 0, 1);
}
inline Vec3 Right(const Quat& q) {
    return q * Vec3(1, 0, 0);
}
inline Vec3 Up(const Quat& q) {
    return q * Vec3(0, 1, 0);
}

inline float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace kv
