/*
 * Replaces the object's local scale once, at start, with what ScaleController works out from its
 * transform and axis.
 */
#include "game/ui/AutoScale.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/ui/ScaleController.h"

namespace kovalane {

void AutoScale::OnStart() {
    transform().localScale = ScaleController::setSceneObjectScale(transform(), _axis);
}

KV_REGISTER_COMPONENT(AutoScale) {
    t.Field("_axis", &AutoScale::_axis);
}

}  // namespace kovalane
