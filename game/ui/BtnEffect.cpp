/*
 * Puts a ping-pong tween on its own object, either at start when mb_IsStartOnAwake is set or when
 * BtnEffectOn is called, and ends it on request.
 */
#include "game/ui/BtnEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tween.h"
#include "game/ui/UiColor.h"

namespace kovalane {

void BtnEffect::OnStart() {
    if (mb_IsStartOnAwake) BtnEffectOn();
}

void BtnEffect::BtnEffectOn() {
    kv::TweenSettings s{.duration = mf_SpeedOfAnimation,
                        .ease = kv::Ease::EaseInOutSine,
                        .loop = kv::LoopKind::PingPong};
    if (mb_colorEffect) {
        kv::Tween::ColorTo(&gameObject(), ElementColorAccess(gameObject()), _color, s);
    } else {
        // mf_size is the scale to reach, not an amount to add: the default 0.0025 shrinks the
        // button almost to nothing at the far end of each swing.
        s.name = "BtnEffect";
        s.axes = kv::Axes::XY;
        kv::Tween::ScaleTo(&gameObject(), kv::Vec3(mf_size, mf_size, 1.f), s);
    }
}

void BtnEffect::BtnEffectOff() {
    // Other tweens running on this object stop too, not just the one named above.
    kv::Tween::StopAll(&gameObject());
}

KV_REGISTER_COMPONENT(BtnEffect) {
    t.Field("mf_size", &BtnEffect::mf_size);
    t.Field("mb_colorEffect", &BtnEffect::mb_colorEffect);
    t.Field("mb_IsStartOnAwake", &BtnEffect::mb_IsStartOnAwake);
    t.Field("mf_SpeedOfAnimation", &BtnEffect::mf_SpeedOfAnimation);
    t.Field("_color", &BtnEffect::_color);
    t.Method("BtnEffectOn", &BtnEffect::BtnEffectOn);
    t.Method("BtnEffectOff", &BtnEffect::BtnEffectOff);
}

}  // namespace kovalane
