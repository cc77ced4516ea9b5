// The front end's advert asks reaching the advert owner, and its payouts
// coming back to the pages.

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/MenuPageHandler.h"
#include "game/frontend/ModeSelectionHandler.h"
#include "game/rewards/AdManager.h"
#include "tests/game/frontend/MenuFixture.h"

namespace kovalane {
namespace {

using testing::MenuFixture;

// Real page controllers and a real AdManager share one headless scene, so a page's ask goes
// through to the manager's rewardnum and the payout comes back as a stored preference. The first
// test follows one video from press to payout, then repeats the payout to show that it is spent.
// The second compares what ShowLaunchPopup returns with whether the pop-up was really switched on.
TEST(AdvertSeam, AVideoAskedByAPageIsPaidToThatPageOnce) {
    MenuFixture m(0.f);
    auto* ads = m.h.Make("AdManager")->AddComponent<AdManager>();
    auto* modes = m.Page(3)->AddComponent<ModeSelectionHandler>();
    m.Page(0)->AddComponent<MenuPageHandler>();
    m.h.Frames(1);
    m.ui->RequestToEnableObject(3);
    modes->OnClickComplete("BTN_Video");
    EXPECT_EQ(ads->rewardnum, 2);
    ads->OnRewardedEarned();
    EXPECT_EQ(kv::Prefs::GetInt("Watchtounlock"), 1);
    EXPECT_EQ(ads->rewardnum, 0);
    ads->OnRewardedEarned();  // no second payout for the same video
    EXPECT_EQ(kv::Prefs::GetInt("Watchtounlock"), 1);
    // The main page is in the scene too and pays its own videos in coins, so zero here shows that
    // reward 2 went to the mode page alone.
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 0);
}

TEST(AdvertSeam, TheSplashWaitsForALaunchPopupOnlyWhenThereIsOne) {
    struct Case {
        bool withOwner;
        bool withPopup;
        bool shown;
    } cases[] = {{false, false, false}, {true, false, false}, {true, true, true}};
    // The pop-up object exists in all three rows; only the owner's Welcomepopup field decides
    // whether it can be shown.
    for (const Case& c : cases) {
        kv::testing::EngineHarness h;
        kv::GameObject* popup = h.Make("Welcome");
        popup->SetActive(false);
        if (c.withOwner) {
            auto* ads = h.Make("AdManager")->AddComponent<AdManager>();
            if (c.withPopup) ads->Welcomepopup = popup;
        }
        h.Frames(1);
        EXPECT_EQ(AdvertSeam::ShowLaunchPopup(), c.shown) << c.withOwner << c.withPopup;
        EXPECT_EQ(popup->activeSelf(), c.shown) << c.withOwner << c.withPopup;
    }
}

}  // namespace
}  // namespace kovalane
