// The race tier's dressing.
//
// What it is for: the tier paid for on the race page shows in the race
// scene (its gantry colour and its prize board).
// The one decision to know: a stored tier outside the list (an old or
// edited profile) shows tier 0 with one log line rather than nothing.
// What it never does: pay or charge anything.

#include "game/race/ThemesHandler.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/core/GameManager.h"

namespace kovalane {

void ThemesHandler::OnStart() {
    if (Themes.empty()) return;
    int tier = GameManager::pathIndex;
    if (tier < 0 || tier >= static_cast<int>(Themes.size())) {
        LogWarning("race tier " + std::to_string(tier) + " has no dressing; showing tier 0");
        tier = 0;
    }
    for (std::size_t i = 0; i < Themes.size(); ++i)
        if (kv::GameObject* o = Themes[i].get()) o->SetActive(static_cast<int>(i) == tier);
}

KV_REGISTER_COMPONENT(ThemesHandler) {
    t.Field("Themes", &ThemesHandler::Themes);
}

}  // namespace kovalane
