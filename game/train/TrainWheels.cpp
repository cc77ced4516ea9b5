// Visible wheels follow their wheel bodies' axle angle on every physics step.
// Only the x angle is copied: a bogie's own heading and tilt stay its own.

#include "game/train/TrainWheels.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace kovalane {

namespace {
// The x angle of a rotation that turns only about x. Euler angles keep x in
// -90..90 and show the other half turn as y and z of 180; unfold it so the
// visible wheel turns the whole way round.
kv::Vec3 Unfold(const kv::Vec3& e) {
    if (!(std::abs(e.y) > 90.f && std::abs(e.z) > 90.f)) return e;
    return kv::Vec3(180.f - e.x, e.y > 0 ? e.y - 180.f : e.y + 180.f,
                    e.z > 0 ? e.z - 180.f : e.z + 180.f);
}
}  // namespace

void TrainWheels::FixedStep() {
    const std::size_t n = std::min(_WheelColliders.size(), _Wheels.size());
    for (std::size_t i = 0; i < n; ++i) {
        kv::Transform* collider = _WheelColliders[i].get();
        kv::Transform* wheel = _Wheels[i].get();
        if (!collider || !wheel) continue;
        const kv::Vec3 own = Unfold(wheel->localEulerAngles());
        wheel->setLocalEulerAngles(kv::Vec3(Unfold(collider->localEulerAngles()).x, own.y, own.z));
    }
}

KV_REGISTER_COMPONENT(TrainWheels) {
    t.Field("_WheelColliders", &TrainWheels::_WheelColliders);
    t.Field("_Wheels", &TrainWheels::_Wheels);
}

}  // namespace kovalane
