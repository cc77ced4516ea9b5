#pragma once
// The coin balance on the driving HUD. It shows the stored balance, the
// number every reward and penalty of a run writes at once, so what the player
// reads is always what a restart would find.

#include <string>

#include "engine/scene/Component.h"

namespace kovalane {

class CoinBalanceReadout : public kv::Component {
public:
    /// The balance last written to the label; -1 before the first frame.
    int shownCoins = -1;

protected:
    void LateStep() override;
};

}  // namespace kovalane
