/*
 * Each time the object is enabled it returns to its resting place and then slides in from a point
 * defaultValue away, on the side _moveMode picks.
 */
#include "game/ui/MoveEffectHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tween.h"

namespace kovalane {

void MoveEffectHandler::OnEnable() {
    // Zero means not recorded yet; once recorded, the resting place is kept for later enables.
    if (_InitialPosition == kv::Vec3(0, 0, 0)) _InitialPosition = transform().localPosition;
    kv::Tween::StopAll(&gameObject());
    // This has to come before the start point is measured, or a slide cut off midway would shift
    // it.
    transform().localPosition = _InitialPosition;
    kv::Vec3 from = transform().position();
    switch (_moveMode) {
        case eMOVE_MODE::Up:
            from.y += defaultValue;
            break;
        case eMOVE_MODE::Down:
            from.y -= defaultValue;
            break;
        case eMOVE_MODE::Left:
            from.x -= defaultValue;
            break;
        case eMOVE_MODE::Right:
            from.x += defaultValue;
            break;
    }
    // With Left and defaultValue 500, an object resting at world x 200 starts from -300.
    kv::Tween::MoveFrom(&gameObject(), from, {.duration = moveTime, .delay = moveDelay});
}

KV_REGISTER_COMPONENT(MoveEffectHandler) {
    t.Field("_moveMode", &MoveEffectHandler::_moveMode);
    t.Field("moveTime", &MoveEffectHandler::moveTime);
    t.Field("moveDelay", &MoveEffectHandler::moveDelay);
    t.Field("defaultValue", &MoveEffectHandler::defaultValue);
    t.Field("_InitialPosition", &MoveEffectHandler::_InitialPosition);
}

}  // namespace kovalane
