/*
 * The pointer callbacks only set _pressed; Step compares it with mb_btnDown and rescales once per
 * change, so holding the button starts no further tweens.
 */
#include "game/ui/ButtonAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tween.h"

namespace kovalane {

void ButtonAnimation::Step() {
    // Ignoring the time scale lets the button respond even while game time is stopped.
    const kv::TweenSettings jump{.duration = 0, .ignoreTimeScale = true, .axes = kv::Axes::XY};
    if (_pressed && !mb_btnDown) {
        kv::Tween::ScaleTo(&gameObject(), kv::Vec3(0.9f, 0.9f, 1.f), jump);
        mb_btnDown = true;
    } else if (!_pressed && mb_btnDown) {
        kv::Tween::ScaleTo(&gameObject(), kv::Vec3(Scalval.x, Scalval.y, 1.f), jump);
        mb_btnDown = false;
    }
}

KV_REGISTER_COMPONENT(ButtonAnimation) {
    t.Field("_pressed", &ButtonAnimation::_pressed);
    t.Field("mb_btnDown", &ButtonAnimation::mb_btnDown);
    t.Field("Scalval", &ButtonAnimation::Scalval);
}

}  // namespace kovalane
