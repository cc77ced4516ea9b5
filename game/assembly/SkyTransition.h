#pragma once
// Time of day that changes gently: when a pattern brings its own sky (a night
// city after sunny fields), the sky, the horizon and the fog glide to it over
// a few seconds instead of cutting, and the sun and the ambient light dim or
// brighten with the sky, so the ground and the trains are lit to match it.
//
// It sits beside the chaining manager and watches the scene's RenderSettings:
// whatever sets new colours there (the manager installing a pattern's sky)
// sets the target; this component then shows the way there, writing the
// blended colours back each frame.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kovalane {

class SkyTransition : public kv::Component {
public:
    float seconds = 4;  // how long a change of sky takes

    /// How bright the sun is under a sky with this horizon, 0.5 .. 1 of the
    /// scene's own light, against the brightest horizon of the line's skies.
    static float Daylight(const kv::Vec3& horizon, float brightestLuminance);

protected:
    void LateStep() override;

private:
    struct Air {
        kv::Vec4 top, horizon, fog;
    };
    static bool Same(const Air& a, const Air& b);
    static Air Read(const kv::RenderSettings& s);
    static void Write(kv::RenderSettings& s, const Air& a);

    bool primed_ = false;
    Air shown_{}, target_{}, from_{}, written_{};
    float t_ = 1;
    float brightest_ = 0;
    kv::Vec4 sun_{1, 1, 1, 1}, ambient_{1, 1, 1, 1};
};

}  // namespace kovalane
