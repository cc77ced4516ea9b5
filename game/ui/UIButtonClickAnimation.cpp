/*
 * Shrinks a button at once when pressed and tweens it to a resting scale on release. The two
 * handlers share mv_ButtonScale: a release stores the new resting scale, chosen by the object's
 * name, and the next press dips from it. So "Horn" first dips from 1 to 0.8, and after its release
 * from 1.5 to 1.3.
 */
#include "game/ui/UIButtonClickAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tween.h"

namespace kovalane {

// Overwrites whatever these fields held before the start.
void UIButtonClickAnimation::OnStart() {
    mv_ButtonScale = {1, 1, 1};
    mv_ButtonScaleHAlt = {1.2f, 1.2f, 1.2f};
    mv_ButtonScaleHorn = {1.5f, 1.5f, 1.5f};
    MainVal = {1, 1, 1};
}

void UIButtonClickAnimation::OnPointerDown(const kv::PointerEventData&) {
    // Measured from the stored resting scale and not the current one, so quick repeated presses do
    // not shrink the button further.
    transform().localScale = mv_ButtonScale - kv::Vec3(0.2f);
}

void UIButtonClickAnimation::OnPointerUp(const kv::PointerEventData&) {
    const std::string& name = gameObject().name();
    mv_ButtonScale = name == "Halt"   ? mv_ButtonScaleHAlt
                     : name == "Horn" ? mv_ButtonScaleHorn
                                      : MainVal;
    kv::Tween::ScaleTo(&gameObject(), mv_ButtonScale,
                       {.duration = 0.25, .ease = kv::Ease::EaseOutBack});
}

KV_REGISTER_COMPONENT(UIButtonClickAnimation) {
    t.Field("mv_ButtonScale", &UIButtonClickAnimation::mv_ButtonScale);
    t.Field("mv_ButtonScaleHAlt", &UIButtonClickAnimation::mv_ButtonScaleHAlt);
    t.Field("mv_ButtonScaleHorn", &UIButtonClickAnimation::mv_ButtonScaleHorn);
    t.Field("MainVal", &UIButtonClickAnimation::MainVal);
}

}  // namespace kovalane
