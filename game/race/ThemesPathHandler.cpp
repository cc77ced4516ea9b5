// Race themes.
//
// What it is for: one race scene holds several landscapes side by side in
// the file; the race shows one of them, chosen when the opponent is found.
// The one decision to know: a theme index outside the list still starts the
// race (in whatever scenery is showing), because a race that never starts
// would leave the player staring at a frozen countdown with the fee paid.
// What it never does: draw the theme itself; the race manager does that.

#include "game/race/ThemesPathHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/race/PointerHandler.h"
#include "game/race/TrainMultiPlayerManager.h"

namespace kovalane {

namespace {
kv::LazyInstance<ThemesPathHandler> sInstance;
}

ThemesPathHandler* ThemesPathHandler::Instance() {
    return sInstance.Get();
}

void ThemesPathHandler::RequestToSetTheme(int tIndex) {
    const bool known = tIndex >= 0 && tIndex < static_cast<int>(_themesInfo.size());
    if (!known) {
        LogWarning("race theme " + std::to_string(tIndex) +
                   " does not exist; racing in the scenery shown");
    } else {
        // The weather effects along the line read the theme from the profile.
        if (GameManager* profile = GameManager::Instance()) profile->themesIndex = tIndex;
        for (const ThemesInfo& info : _themesInfo)
            if (kv::GameObject* scenery = info.theme.get()) scenery->SetActive(false);
        const ThemesInfo& chosen = _themesInfo[static_cast<std::size_t>(tIndex)];
        if (kv::GameObject* scenery = chosen.theme.get()) scenery->SetActive(true);
        ApplySky(chosen.skyBox);
        if (PointerHandler* bar = PointerHandler::Instance())
            bar->finalPosition = chosen.finalPosition;
    }
    if (TrainMultiPlayerManager* race = TrainMultiPlayerManager::Instance())
        race->RequestToStartRace();
}

void ThemesPathHandler::ApplySky(const ThemeSky& s) {
    kv::World& world = gameObject().world();
    if (auto* sky = world.FindObjectOfType<kv::RenderSettings>()) {
        sky->skyTopColor = s.skyTopColor;
        sky->skyHorizonColor = s.skyHorizonColor;
        sky->fogColor = s.fogColor;
        sky->fogStart = s.fogStart;
        sky->fogEnd = s.fogEnd;
    }
    if (auto* sun = world.FindObjectOfType<kv::Light>()) {
        sun->color = s.sunColor;
        sun->intensity = s.sunIntensity;
        sun->ambientColor = s.ambientColor;
        sun->transform().setEulerAngles(s.sunRotation);
    }
}

KV_REGISTER_COMPONENT(ThemesPathHandler) {
    t.Field("_themesInfo", &ThemesPathHandler::_themesInfo);
    t.Method("RequestToSetTheme", &ThemesPathHandler::RequestToSetTheme);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
