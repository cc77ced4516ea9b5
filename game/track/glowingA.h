#pragma once
// A blinking icon: its image swaps between two colours.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kovalane {

class glowingA : public kv::Component {
public:
    int colorTag = 0;
    float f_timer = 0;
    float f_Targettimer = 0.5f;
    kv::Color _color1{1, 1, 1, 1};
    kv::Color _color2{1, 1, 1, 1};

protected:
    void Step() override;
};

}  // namespace kovalane
