// The HUD's coin label. It reads the stored balance after the frame's game
// work (rewards and penalties are written in the frame step), and touches the
// label's text only when the number changed, so a quiet run re-lays no glyphs.
// It never writes the balance: coins belong to the run controller.

#include "game/run/CoinBalanceReadout.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"

namespace kovalane {

void CoinBalanceReadout::LateStep() {
    const int coins = kv::Prefs::GetInt(PrefKeys::totalCoins);
    if (coins == shownCoins) return;
    kv::Text* text = gameObject().GetComponent<kv::Text>();
    if (!text) return;
    text->text = std::to_string(coins);
    shownCoins = coins;
}

KV_REGISTER_COMPONENT(CoinBalanceReadout) {
    t.Field("shownCoins", &CoinBalanceReadout::shownCoins);
}

}  // namespace kovalane
