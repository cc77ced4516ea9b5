#pragma once
// The race entry page (menu page 4): the coin balance, three race tiers with
// rising entry fees, and the free-coins video. Paying a tier leads to the
// garage and from there into the race.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class MultiplayerSelectionPage : public kv::Component {
public:
    static MultiplayerSelectionPage* Instance();
    /// The calendar time in seconds since 1970 (UTC) for the free-coins rule;
    /// tests replace it.
    static std::function<std::int64_t()> UtcNow;

    kv::Ref<kv::Text> FreeCashText;
    kv::Ref<kv::Text> _totalCoins;
    /// Says what is missing when a tier's fee is more than the balance.
    kv::Ref<kv::Text> feeNotice;

    /// "Not enough coins: 1200 more needed" for a fee above the balance, else "".
    static std::string FeeNoticeText(int fee, int balance);

    void OnClick(std::string click);
    void OnClickComplete(std::string click);
    void TotalCoinInfo();
    /// The free-coins video's payout.
    void GetFreeCash();
    /// The free-coins button's caption, and whether it shows (once a day).
    void SetFreeCashProperties();
    void RequestToLoadNextScene(float lTime);

protected:
    void OnEnable() override;

private:
    static kv::Routine ieClick(kv::Ref<MultiplayerSelectionPage> self, std::string click);
    kv::Routine ieLoadNextScene(float lTime);
};

}  // namespace kovalane
