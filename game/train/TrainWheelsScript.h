#pragma once
// Sits on every wheel body and sets its linear drag each frame: this is how
// the brake bites and how a parked train is held still.

#include "engine/scene/Component.h"

namespace kovalane {

class TrainWheelsScript : public kv::Component {
public:
    bool IsLeftWheel = false;
    float f_DragSpeed = 0.5f;  // how fast brake drag builds up

protected:
    void OnCreate() override;
    void Step() override;
};

}  // namespace kovalane
