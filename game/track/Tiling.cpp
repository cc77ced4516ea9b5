/*
 * Registers a renderer's lightmap index and offset with reflection, without behaviour.
 */
#include "game/track/Tiling.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_COMPONENT(Tiling) {
    t.Field("LightMapIndexNumber", &Tiling::LightMapIndexNumber);
    t.Field("LightMapOffset", &Tiling::LightMapOffset);
}

}  // namespace kovalane
