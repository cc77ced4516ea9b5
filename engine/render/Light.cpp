/*
 * Registers the light's colours and intensity by name with the reflection system.
 */
#include "engine/render/Light.h"

#include "engine/scene/Reflection.h"

namespace kv {

KV_REGISTER_COMPONENT(Light) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("ambientColor", &Light::ambientColor);
}

}  // namespace kv
