/*
 * Each enable starts the element over from a known state: the animator is off, old tweens are
 * stopped, the scale is one, and a pop from zero begins. When the pop ends, the tween calls
 * OnScaleComplete by name, which switches the animator back on. The optional rocking is a separate
 * looping tween beside the pop.
 */
#include "game/ui/ScaleEffectHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tween.h"

namespace kovalane {

void ScaleEffectHandler::OnEnable() {
    if (kv::Component* animator = myAnimator.get()) animator->setEnabled(false);
    // Comes before the new tweens, because a ping-pong loop from the last showing has no end of
    // its own.
    kv::Tween::StopAll(&gameObject());
    transform().localScale = kv::Vec3(1, 1, 1);
    kv::TweenSettings pop{.duration = scaleTime, .delay = scaleDelay};
    pop.CallOnComplete(this, "OnScaleComplete");
    kv::Tween::ScaleFrom(&gameObject(), kv::Vec3(0, 0, 0), pop);
    if (NeedLoopAnim) {
        kv::Vec3 euler = transform().localEulerAngles();
        // Starting at +10 makes the swing to -10 even about upright, 20 degrees in all.
        euler.z = 10;
        transform().setLocalEulerAngles(euler);
        kv::Tween::RotateTo(&gameObject(), kv::Vec3(0, 0, -10),
                            {.duration = 1,
                             .ease = kv::Ease::Linear,
                             .loop = kv::LoopKind::PingPong,
                             .space = kv::TweenSpace::Local,
                             .axes = kv::Axes::Z});
    }
}

void ScaleEffectHandler::OnScaleComplete() {
    if (kv::Component* animator = myAnimator.get()) animator->setEnabled(true);
}

KV_REGISTER_COMPONENT(ScaleEffectHandler) {
    t.Field("myAnimator", &ScaleEffectHandler::myAnimator);
    t.Field("scaleTime", &ScaleEffectHandler::scaleTime);
    t.Field("scaleDelay", &ScaleEffectHandler::scaleDelay);
    t.Field("NeedLoopAnim", &ScaleEffectHandler::NeedLoopAnim);
    t.Method("OnScaleComplete", &ScaleEffectHandler::OnScaleComplete);
}

}  // namespace kovalane
