/*
 * Copies a stored shape and colour onto an Image, leaving its other properties alone, and
 * registers both with reflection.
 */
#include "game/run/SpriteFace.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"

namespace kovalane {

void SpriteFace::ApplyTo(kv::Image* image) const {
    if (!image) return;
    image->shape = shape;
    image->color = color;
}

KV_REGISTER_RECORD(SpriteFace) {
    t.Field("shape", &SpriteFace::shape);
    t.Field("color", &SpriteFace::color);
}

}  // namespace kovalane
