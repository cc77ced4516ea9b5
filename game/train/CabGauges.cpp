// The driver's desk gauges; see CabGauges.h.

#include "game/train/CabGauges.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/core/GlobalVariables.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

namespace {
constexpr kv::Vec4 kBrakeOn{1.f, 0.16f, 0.1f, 1};
constexpr kv::Vec4 kBrakeOff{0.32f, 0.08f, 0.07f, 1};
}  // namespace

// Maps the clamped fraction of full scale onto a 240-degree sweep: 30 of 120 gives 0.25, so -120 +
// 60 = -60. A full scale of zero or less rests the needle at -120 and avoids the division.
float CabGauges::NeedleAngle(float speed, float fullScale) {
    const float f = fullScale > 0 ? std::clamp(speed / fullScale, 0.f, 1.f) : 0.f;
    return -120.f + 240.f * f;
}

void CabGauges::LateStep() {
    TrainMovementScript* train = GetComponent<TrainMovementScript>();
    // Comparing with the current instance keeps the cab hidden on any other train carrying this
    // component.
    const bool driving = train && train == TrainMovementScript::Instance() &&
                         GlobalVariables::mCameraMode == e_CAMERA_MODE::DriverView;
    // SetActive runs only on a change. Since shown_ starts true, a cab not being driven is hidden
    // on the first pass.
    if (kv::GameObject* cab = _Cab.get(); cab && driving != shown_) {
        cab->SetActive(driving);
        shown_ = driving;
    }
    // Outside the driver's view the gauges keep their last pose. Past here train is non-null; a
    // throttle of 0.5 puts the lever at -35 + 35 = 0 degrees.
    if (!driving) return;
    if (kv::Transform* needle = _SpeedNeedle.get())
        needle->localRotation =
            kv::QuatFromEuler(kv::Vec3(0, 0, -NeedleAngle(train->m_fTrainSpeed, fullScaleSpeed)));
    // The lever leans forward with the throttle (0..1), back when it is shut.
    if (kv::Transform* lever = _ThrottleLever.get())
        lever->localRotation = kv::QuatFromEuler(
            kv::Vec3(-35.f + 70.f * std::clamp(train->getSpeed(), 0.f, 1.f), 0, 0));
    if (kv::Transform* lamp = _BrakeLamp.get())
        if (auto* r = lamp->gameObject().GetComponent<kv::MeshRenderer>())
            r->color = train->getBreak() ? kBrakeOn : kBrakeOff;
}

KV_REGISTER_COMPONENT(CabGauges) {
    t.Field("_Cab", &CabGauges::_Cab);
    t.Field("_SpeedNeedle", &CabGauges::_SpeedNeedle);
    t.Field("_ThrottleLever", &CabGauges::_ThrottleLever);
    t.Field("_BrakeLamp", &CabGauges::_BrakeLamp);
    t.Field("fullScaleSpeed", &CabGauges::fullScaleSpeed);
}

}  // namespace kovalane
