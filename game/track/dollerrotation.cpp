/*
 * Turns its object about the Y axis at -20 degrees per second, scaled by frame time: 0.5 s gives
 * -10.
 */
#include "game/track/dollerrotation.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kovalane {

void dollerrotation::Step() {
    const float degrees = -20.f * static_cast<float>(kv::Time::deltaTime());
    transform().Rotate(kv::Vec3(0, degrees, 0), true);
}

KV_REGISTER_COMPONENT(dollerrotation) {}

}  // namespace kovalane
