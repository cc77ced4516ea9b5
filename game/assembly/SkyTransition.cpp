// The sky's gentle change and the light that follows it; see SkyTransition.h.

#include "game/assembly/SkyTransition.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/levelManager.h"

namespace kovalane {

namespace {
float Luminance(const kv::Vec3& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
// Eased, so the change starts and ends softly.
float Ease(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
}  // namespace

float SkyTransition::Daylight(const kv::Vec3& horizon, float brightestLuminance) {
    if (brightestLuminance <= 1e-4f) return 1;
    return std::clamp(Luminance(horizon) / brightestLuminance, 0.5f, 1.f);
}

bool SkyTransition::Same(const Air& a, const Air& b) {
    return a.top == b.top && a.horizon == b.horizon && a.fog == b.fog;
}

SkyTransition::Air SkyTransition::Read(const kv::RenderSettings& s) {
    return {s.skyTopColor, s.skyHorizonColor, s.fogColor};
}

void SkyTransition::Write(kv::RenderSettings& s, const Air& a) {
    s.skyTopColor = a.top;
    s.skyHorizonColor = a.horizon;
    s.fogColor = a.fog;
}

void SkyTransition::LateStep() {
    kv::World& world = gameObject().world();
    kv::RenderSettings* sky = world.FindObjectOfType<kv::RenderSettings>();
    if (!sky) return;
    kv::Light* light = world.FindObjectOfType<kv::Light>();
    if (!primed_) {
        // The sky the run starts under is shown at once, and the scene's own
        // light is what the brightest sky of the line gets.
        primed_ = true;
        shown_ = target_ = from_ = written_ = Read(*sky);
        if (light) {
            sun_ = light->color;
            ambient_ = light->ambientColor;
        }
        brightest_ = Luminance(kv::Vec3(shown_.horizon));
        if (PatternManager* chain = PatternManager::Instance())
            for (const PatternSky& s : chain->skyboxes)
                brightest_ = std::max(brightest_, Luminance(kv::Vec3(s.skyHorizonColor)));
        if (levelManager* career = levelManager::mee())
            for (const PatternSky& s : career->skyboxes)
                brightest_ = std::max(brightest_, Luminance(kv::Vec3(s.skyHorizonColor)));
    }
    const Air now = Read(*sky);
    if (!Same(now, written_)) {
        // Someone installed a new sky: glide from what is on screen to it.
        from_ = shown_;
        target_ = now;
        t_ = 0;
    }
    if (t_ < 1) {
        t_ = seconds > 0 ? std::min(1.f, t_ + static_cast<float>(kv::Time::deltaTime()) / seconds)
                         : 1.f;
        const float e = Ease(t_);
        shown_ = {glm::mix(from_.top, target_.top, e), glm::mix(from_.horizon, target_.horizon, e),
                  glm::mix(from_.fog, target_.fog, e)};
    } else {
        shown_ = target_;
    }
    Write(*sky, shown_);
    written_ = shown_;
    if (light) {
        const float day = Daylight(kv::Vec3(shown_.horizon), brightest_);
        light->color = kv::Vec4(kv::Vec3(sun_) * day, sun_.a);
        // At dusk and night the shade takes on the sky's colour.
        const kv::Vec3 shade =
            glm::mix(kv::Vec3(shown_.top) * 0.8f, kv::Vec3(ambient_), day) * (0.5f + 0.5f * day);
        light->ambientColor = kv::Vec4(shade, ambient_.a);
    }
}

KV_REGISTER_COMPONENT(SkyTransition) {
    t.Field("seconds", &SkyTransition::seconds);
}

}  // namespace kovalane
