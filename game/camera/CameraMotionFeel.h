#pragma once
// Motion that tells speed: the follow and driver's views drop back a little
// when the train pulls away and surge forward when it brakes, lean out on a
// curve, and shake for a moment where the heading jerks (over a switch or
// into a curve). It is an offset added to where the view puts the camera,
// never applied in the station, fixed or crash views.

#include "engine/core/Math.h"

namespace kovalane {

class CameraMotionFeel {
public:
    /// Feeds the target's place and heading this frame; returns the offset
    /// in the world for the camera, `scale` of the full amount (1 follow,
    /// small in the cab). dt <= 0 leaves everything as it was.
    kv::Vec3 Step(const kv::Vec3& at, const kv::Vec3& forward, float dt, float scale);
    /// Forgets the motion, after a jump (a view change, a respawn).
    void Reset() { primed_ = false; }
    /// A crash's jolt: a shake of `metres` that dies away over about two
    /// seconds, fed by Jolted() each frame (up, down and sideways).
    void Kick(float metres);
    kv::Vec3 Jolted(float dt);

    static constexpr float kMaxLag = 0.6f;     // metres along the line
    static constexpr float kMaxSway = 0.35f;   // metres across it
    static constexpr float kMaxShake = 0.08f;  // metres up and down

private:
    bool primed_ = false;
    kv::Vec3 lastAt_{0, 0, 0};
    kv::Vec3 lastVelocity_{0, 0, 0};
    float lastYawRate_ = 0;
    float lag_ = 0, sway_ = 0, shake_ = 0, clock_ = 0;
    float jolt_ = 0;
};

}  // namespace kovalane
