#pragma once
// The sky of one race theme: the gradient, the haze and the sun, so a theme
// can be a bright noon, a low evening sun or a grey wet morning.

#include "engine/core/Math.h"

namespace kovalane {

struct ThemeSky {
    kv::Color skyTopColor{0.36f, 0.58f, 0.90f, 1};
    kv::Color skyHorizonColor{0.80f, 0.89f, 0.97f, 1};
    kv::Color fogColor{0.78f, 0.86f, 0.94f, 1};
    float fogStart = 250;
    float fogEnd = 1400;
    kv::Color sunColor{1, 0.96f, 0.88f, 1};
    float sunIntensity = 1;
    kv::Color ambientColor{0.42f, 0.45f, 0.52f, 1};
    /// The sun's direction as Euler degrees; a low pitch is a low sun.
    kv::Vec3 sunRotation{48, -35, 0};
};

}  // namespace kovalane
