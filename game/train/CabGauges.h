#pragma once
// The driver's desk: a speed dial whose needle follows the speed readout, a
// throttle lever standing at the notch the driver holds, and a brake lamp
// that lights while the brake is on. The cab only exists for the driver's
// view: it is switched off in every other view, and on trains nobody drives
// from the cab (the race opponent), so it never costs a pixel there.

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class CabGauges : public kv::Component {
public:
    kv::Ref<kv::GameObject> _Cab;  // the whole cab, on only in the driver's view
    kv::Ref<kv::Transform> _SpeedNeedle;
    kv::Ref<kv::Transform> _ThrottleLever;
    kv::Ref<kv::Transform> _BrakeLamp;
    float fullScaleSpeed = 120;  // speed readout at the end of the dial

    /// The needle's turn about the dial's face for a speed readout, degrees:
    /// -120 at rest, +120 at full scale and past it.
    static float NeedleAngle(float speed, float fullScale);

protected:
    void LateStep() override;

private:
    bool shown_ = true;
};

}  // namespace kovalane
