#pragma once
// A visible wheel set that turns as the car it hangs under rolls. Each frame
// the angle about the axle grows by v / r * dt, v being the car's speed along
// its own heading: so it turns backwards when the train backs, stands when the
// train stands, and every wheel turns at the rate its own radius gives (the
// steam engine's big drivers slower than its pony truck). A steam engine's
// side rod can ride on the crank: it is carried round a circle of
// `crankRadius` in step with the wheel, without turning itself.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class WheelSpin : public kv::Component {
public:
    float radius = 0.45f;  // running circle, metres
    kv::Ref<kv::Transform> _CouplingRod;
    float crankRadius = 0;

    /// The axle angle after dt seconds at `speedAlong` m/s (signed, + ahead),
    /// radians in [0, 2 pi). A radius at or below a centimetre stands still.
    static float Advance(float angle, float speedAlong, float radius, float dt);

    float angle() const { return angle_; }

protected:
    void OnCreate() override;
    void Step() override;

private:
    kv::Ref<kv::Rigidbody> car_;
    bool searched_ = false;
    kv::Quat rest_{1, 0, 0, 0};
    kv::Vec3 rodRest_{0};
    float angle_ = 0;
};

}  // namespace kovalane
