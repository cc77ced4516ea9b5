/*
 * Registers a menu environment's two scene objects and its sky settings with reflection; showing
 * and hiding them is done elsewhere.
 */
#include "game/track/EnvironmentInfo.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_RECORD(EnvironmentInfo) {
    t.Field("environmentObject", &EnvironmentInfo::environmentObject);
    t.Field("particleEffect", &EnvironmentInfo::particleEffect);
    t.Field("skyBox", &EnvironmentInfo::skyBox);
}

}  // namespace kovalane
