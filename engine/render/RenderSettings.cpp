/*
 * Ties each sky and fog member of RenderSettings to a text name, so renaming a member here leaves
 * the registered name unchanged.
 */
#include "engine/render/RenderSettings.h"

#include "engine/scene/Reflection.h"

namespace kv {

KV_REGISTER_COMPONENT(RenderSettings) {
    t.Field("skyTopColor", &RenderSettings::skyTopColor);
    t.Field("skyHorizonColor", &RenderSettings::skyHorizonColor);
    t.Field("fog", &RenderSettings::fog);
    t.Field("fogColor", &RenderSettings::fogColor);
    t.Field("fogStart", &RenderSettings::fogStart);
    t.Field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace kv
