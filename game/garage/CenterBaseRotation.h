#pragma once
// A turntable: turns its object slowly and endlessly about its own vertical
// axis, for the display stands and anything else in the garage that spins.

#include "engine/scene/Component.h"

namespace kovalane {

class CenterBaseRotation : public kv::Component {
public:
    float f_RotationSpeed = 10;  // degrees per second

protected:
    void Step() override;
};

}  // namespace kovalane
