// A race theme's junction lists.
//
// What it is for: the race scene holds one set of junction lists per theme,
// so the run controller asks this for the lists of the theme on show.
// The one decision to know: Instance searches active objects every time it
// has lost its cached one; themes are switched by deactivating their
// scenery, so a hidden theme's lists are never returned.
// What it never does: throw a junction itself.

#include "game/race/ThemesManager.h"

#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "game/track/TrackChangeHandler.h"

namespace kovalane {

namespace {
kv::LazyInstance<ThemesManager> sInstance;
}

ThemesManager* ThemesManager::Instance() {
    // A cached one whose theme was hidden since is not the active theme's.
    ThemesManager* m = sInstance.Peek();
    if (m && !m->isActiveAndEnabled()) sInstance.Set(nullptr);
    return sInstance.Get();
}

KV_REGISTER_COMPONENT(ThemesManager) {
    t.Field("trackChangePlayer1", &ThemesManager::trackChangePlayer1);
    t.Field("trackChangePlayer2", &ThemesManager::trackChangePlayer2);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
