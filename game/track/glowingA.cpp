/*
 * Accumulates frame time and, once the interval is reached, flips between two colours on the image
 * beside the component.
 */
#include "game/track/glowingA.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace kovalane {

void glowingA::Step() {
    f_timer += static_cast<float>(kv::Time::deltaTime());
    if (f_timer < f_Targettimer) return;
    colorTag = colorTag == 0 ? 1 : 0;
    if (kv::Image* image = GetComponent<kv::Image>())
        image->color = colorTag == 1 ? _color2 : _color1;
    // Drops any overshoot: with a 0.5 target, a timer at 0.52 restarts from 0, not 0.02.
    f_timer = 0;
}

KV_REGISTER_COMPONENT(glowingA) {
    t.Field("colorTag", &glowingA::colorTag);
    t.Field("f_timer", &glowingA::f_timer);
    t.Field("f_Targettimer", &glowingA::f_Targettimer);
    t.Field("_color1", &glowingA::_color1);
    t.Field("_color2", &glowingA::_color2);
}

}  // namespace kovalane
