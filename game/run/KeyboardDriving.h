#pragma once
// The desktop player's keys. They act through the very controls a finger
// uses (throttle slider, brake and horn buttons, reverse button, junction
// slider, view button), so a key press and a touch behave the same.
//   W/S, Up/Down   throttle slider      Space  brake (held)     H  horn (held)
//   R              reverse              A/D, Left/Right, Q/E  junction slider
//   C              camera view          Escape back command
// A game controller's triggers work the throttle (an analogue slider) and the brake.

#include "engine/scene/Component.h"

namespace kovalane {

class KeyboardDriving : public kv::Component {
public:
    /// Throttle slider travel per second while a throttle key is held, as a
    /// fraction of the slider's range.
    float throttleRate = 0.5f;

protected:
    void OnStart() override;
    void Step() override;

private:
    bool brakeHeld_ = false;
    bool hornHeld_ = false;
    bool junctionHeld_ = false;
    bool triggerBraking_ = false;
    float lastThrottleTrigger_ = 0;
};

}  // namespace kovalane
