#pragma once
// Small pieces every menu page shares: the coin label, the click sound and
// the wait between a press and its action.

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"

namespace kovalane::frontend {

/// The stored coin balance, as every page shows it.
inline void ShowCoins(const kv::Ref<kv::Text>& label) {
    if (kv::Text* t = label.get())
        t->text = std::to_string(kv::Prefs::GetInt(PrefKeys::totalCoins));
}

/// The menu's back commands: a page's BACK button and the back key.
inline bool IsBackCommand(const std::string& click) {
    return click == "BTN_BACK" || click == "VeltoBackButton";
}

/// The click sound, then the menu page `id`.
void GoToPage(int id);

/// The menu's delay between a button press and its action (seconds).
double NavigationTime();
/// The button click of the scene's sound board, if there is one.
void PlayClickSound();

}  // namespace kovalane::frontend
