// The race theme's sky record; the theme switcher applies it to the scene's
// sky and sun.

#include "game/race/ThemeSky.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_RECORD(ThemeSky) {
    t.Field("skyTopColor", &ThemeSky::skyTopColor);
    t.Field("skyHorizonColor", &ThemeSky::skyHorizonColor);
    t.Field("fogColor", &ThemeSky::fogColor);
    t.Field("fogStart", &ThemeSky::fogStart);
    t.Field("fogEnd", &ThemeSky::fogEnd);
    t.Field("sunColor", &ThemeSky::sunColor);
    t.Field("sunIntensity", &ThemeSky::sunIntensity);
    t.Field("ambientColor", &ThemeSky::ambientColor);
    t.Field("sunRotation", &ThemeSky::sunRotation);
}

}  // namespace kovalane
