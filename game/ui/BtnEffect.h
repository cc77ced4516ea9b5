#pragma once
// An endless attention pulse on a button: its scale, or its colour, swings
// back and forth until someone switches it off.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kovalane {

class BtnEffect : public kv::Component {
public:
    float mf_size = 0.0025f;
    bool mb_colorEffect = false;
    bool mb_IsStartOnAwake = false;
    float mf_SpeedOfAnimation = 1;
    kv::Color _color{0, 1, 1, 1};

    void BtnEffectOn();
    /// Stops the pulse where it is.
    void BtnEffectOff();

protected:
    void OnStart() override;
};

}  // namespace kovalane
