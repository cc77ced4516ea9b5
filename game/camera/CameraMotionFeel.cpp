// Camera lag, sway and shake; see CameraMotionFeel.h.
//
// The decision to know: everything is worked out from the target's own path
// (its place and heading frame to frame), not from the physics, so the feel
// is the same for the player's train, a replay and a scripted test, and the
// shake's wobble runs on the run's own clock, so the same run shakes alike.

#include "game/camera/CameraMotionFeel.h"

#include <algorithm>
#include <cmath>

namespace kovalane {

namespace {
float Approach(float value, float target, float rate, float dt) {
    return value + (target - value) * std::clamp(rate * dt, 0.f, 1.f);
}
}  // namespace

void CameraMotionFeel::Kick(float metres) {
    jolt_ = std::max(jolt_, metres);
}

kv::Vec3 CameraMotionFeel::Jolted(float dt) {
    if (dt <= 0 || jolt_ <= 1e-4f) return kv::Vec3(0);
    jolt_ *= std::exp(-2.2f * dt);
    clock_ += dt;
    return kv::Vec3(std::sin(clock_ * 31.f) * 0.7f, std::sin(clock_ * 53.f + 1.f), 0) * jolt_;
}

kv::Vec3 CameraMotionFeel::Step(const kv::Vec3& at, const kv::Vec3& forward, float dt,
                                float scale) {
    kv::Vec3 fwd(forward.x, 0, forward.z);
    const float len = glm::length(fwd);
    if (dt <= 0 || len < 1e-4f) return kv::Vec3(0);
    fwd /= len;
    const kv::Vec3 side(fwd.z, 0, -fwd.x);
    if (!primed_) {
        primed_ = true;
        lastAt_ = at;
        lastVelocity_ = kv::Vec3(0);
        lastYawRate_ = 0;
        lag_ = sway_ = shake_ = 0;
    }
    const kv::Vec3 velocity = (at - lastAt_) / dt;
    const kv::Vec3 accel = (velocity - lastVelocity_) / dt;
    // Heading change per second, from the turn of the velocity.
    float yawRate = 0;
    if (glm::length(velocity) > 0.5f && glm::length(lastVelocity_) > 0.5f) {
        const kv::Vec3 a = glm::normalize(kv::Vec3(lastVelocity_.x, 0, lastVelocity_.z));
        const kv::Vec3 b = glm::normalize(kv::Vec3(velocity.x, 0, velocity.z));
        yawRate = std::asin(std::clamp(a.x * b.z - a.z * b.x, -1.f, 1.f)) / dt;
    }
    lastAt_ = at;
    lastVelocity_ = velocity;
    // A jump (respawn, a teleport to the start) is not motion to feel.
    if (glm::length(velocity) > 150.f) {
        Reset();
        return kv::Vec3(0);
    }
    const float along = std::clamp(glm::dot(accel, fwd), -20.f, 20.f);
    const float across = std::clamp(glm::dot(accel, side), -20.f, 20.f);
    lag_ = Approach(lag_, std::clamp(-along * 0.12f, -kMaxLag, kMaxLag), 2.5f, dt);
    sway_ = Approach(sway_, std::clamp(-across * 0.08f, -kMaxSway, kMaxSway), 2.f, dt);
    // A jerk in the turn rate (a switch's kink, a curve's start) starts a
    // shake that dies away in about half a second.
    // Below a small threshold it is the wheels' own jitter, not the line.
    const float jerk = std::max(0.f, std::abs(yawRate - lastYawRate_) - 0.15f);
    lastYawRate_ = yawRate;
    shake_ = std::max(shake_ * std::exp(-6.f * dt), std::min(jerk * 0.6f, 1.f));
    clock_ += dt;
    const float wobble = std::sin(clock_ * 47.f) * 0.6f + std::sin(clock_ * 83.f) * 0.4f;
    const kv::Vec3 offset =
        fwd * lag_ + side * sway_ + kv::Vec3(0, 1, 0) * (shake_ * kMaxShake * wobble);
    return offset * scale;
}

}  // namespace kovalane
