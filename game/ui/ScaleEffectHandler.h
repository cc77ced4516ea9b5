#pragma once
// A panel element that pops up from nothing every time it is shown, and may
// keep rocking gently to draw the eye.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class ScaleEffectHandler : public kv::Component {
public:
    kv::Ref<kv::Component> myAnimator;  // switched off during the pop, may be empty
    float scaleTime = 0.5f;
    float scaleDelay = 0;
    bool NeedLoopAnim = false;

    void OnScaleComplete();

protected:
    void OnEnable() override;
};

}  // namespace kovalane
