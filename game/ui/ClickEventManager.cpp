/*
 * Registers the component by name, with no fields or methods exposed.
 */
#include "game/ui/ClickEventManager.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_COMPONENT(ClickEventManager) {}

}  // namespace kovalane
