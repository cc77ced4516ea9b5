// The race entry page: the tiers' fees, the free coins and their once-a-day button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/ProfileTime.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/MultiplayerSelectionPage.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

// Exercises the coin side of the race entry page: paying a tier's fee, showing the balance, and
// granting and offering the free coins. Page builds the object tree hidden; a test first stores
// the preferences and clock it needs, then calls Show, and the page fills its texts and button
// from them. Clicks arrive as command strings through OnClickComplete, while the reward itself is
// granted by GetFreeCash. The GameManager values and the clock are static and outlive a Page.
struct Page {
    kv::testing::EngineHarness h;
    MultiplayerSelectionPage* page = nullptr;
    kv::Text* coins = nullptr;
    kv::Text* caption = nullptr;
    kv::GameObject* button = nullptr;

    Page() {
        kv::GameObject* root = h.Make("RacePage");
        // Hidden before the component is added, so the page is not shown until its text fields are
        // set.
        root->SetActive(false);
        coins = h.Make("Coins", root)->AddComponent<kv::Text>();
        button = h.Make("FreeCash", root);
        caption = h.Make("Caption", button)->AddComponent<kv::Text>();
        page = root->AddComponent<MultiplayerSelectionPage>();
        page->_totalCoins = coins;
        page->FreeCashText = caption;
    }
    void Show() { page->gameObject().SetActive(true); }
};

TEST(RaceEntryPage, ATierPaysOnlyWithEnoughCoins) {
    struct Case {
        const char* command;
        int coins;
        int left;
        int tier;  // -1: nothing paid
    };
    // The fees are 2500, 5000 and 10000 for tiers 0, 1 and 2, and an exact balance is enough. With
    // 7000 coins, BTN_750 leaves 2000; BTN_2000 takes nothing even from 50000.
    const std::vector<Case> cases = {
        {"BTN_500", 2499, 2499, -1},    {"BTN_500", 2500, 0, 0},      {"BTN_750", 4999, 4999, -1},
        {"BTN_750", 7000, 2000, 1},     {"BTN_1000", 9999, 9999, -1}, {"BTN_1000", 10000, 0, 2},
        {"BTN_2000", 50000, 50000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " with " + std::to_string(c.coins));
        Page p;
        kv::Prefs::SetInt(PrefKeys::totalCoins, c.coins);
        // No tier or fee equals -7, so finding it afterwards proves that a refused click wrote
        // neither value.
        GameManager::pathIndex = -7;
        GameManager::multiplayerEntryFee = -7;
        p.Show();
        p.page->OnClickComplete(c.command);
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::totalCoins), c.left);
        EXPECT_EQ(GameManager::pathIndex, c.tier < 0 ? -7 : c.tier);
        EXPECT_EQ(GameManager::multiplayerEntryFee, c.tier < 0 ? -7 : c.coins - c.left);
    }
}

TEST(RaceEntryPage, ShowingThePageShowsTheStoredBalance) {
    Page p;
    // A differing in-memory balance shows which source the page uses: the stored 3400 must win.
    GameManager::totalCoins = 12;
    kv::Prefs::SetInt(PrefKeys::totalCoins, 3400);
    p.Show();
    EXPECT_EQ(p.coins->text, "3400");
}

TEST(RaceEntryPage, TheFreeCoinsAreAddedToTheStoredBalanceAndLeaveTheVideoOpen) {
    Page p;
    kv::Prefs::SetInt(PrefKeys::totalCoins, 100);
    p.Show();
    p.page->OnClickComplete("freecash");
    EXPECT_EQ(AdvertSeam::PendingReward(), 3);
    p.page->GetFreeCash();
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::totalCoins), 2600);
    EXPECT_EQ(p.coins->text, "2600");
    EXPECT_EQ(AdvertSeam::PendingReward(), 0);
    // Granting the coins does not record a claim time, so the refresh below still leaves the
    // button showing.
    EXPECT_FALSE(kv::Prefs::HasKey(PrefKeys::FreeCashAddedTime));
    p.page->SetFreeCashProperties();
    EXPECT_TRUE(p.button->activeSelf());
}

TEST(RaceEntryPage, TheFreeCoinsNeverWrapTheBalance) {
    Page p;
    // Adding 2500 would pass the 32-bit maximum of 2147483647, so the balance stops there and
    // gains only 647.
    kv::Prefs::SetInt(PrefKeys::totalCoins, 2147483000);
    p.page->GetFreeCash();
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::totalCoins), 2147483647);
}

TEST(RaceEntryPage, TheFreeCoinsButtonShowsOnceADay) {
    std::int64_t now = 0;
    ASSERT_TRUE(ParseUtcTimestamp("2026-12-23T08:00:00Z", &now));
    struct Case {
        const char* name;
        const char* stored;  // nullptr: no key
        bool shown;
    };
    const std::vector<Case> cases = {
        {"never claimed", nullptr, true},
        {"exactly a day ago", "2026-12-22T08:00:00Z", true},
        {"a week ago", "2026-12-16T09:30:00Z", true},
        {"a minute short of a day", "2026-12-22T08:01:00Z", false},
        {"an hour ago, written with a zone", "2026-12-23T09:00:00+02:00", false},
        {"unreadable counts as never claimed", "yesterday", true},
        {"an impossible date counts as never claimed", "2026-02-30T08:00:00Z", true},
    };
    // The wait is 24 hours inclusive: exactly a day shows the button, 23 hours 59 minutes hides
    // it. The zoned time 09:00+02:00 is 07:00 UTC, one hour before now.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        // The time is captured by value, so the static clock stays valid after this test's local
        // variable is gone.
        MultiplayerSelectionPage::UtcNow = [now] { return now; };
        if (c.stored) kv::Prefs::SetString(PrefKeys::FreeCashAddedTime, c.stored);
        p.Show();
        EXPECT_EQ(p.button->activeSelf(), c.shown);
        EXPECT_EQ(p.caption->text, "Free 2500 coins");
    }
}

TEST(RaceEntryPage, TheCaptionSaysClaimWhenTheInstallKeyExists) {
    Page p;
    // The stored value is 0 on purpose: the key's presence alone changes the caption.
    kv::Prefs::SetInt(PrefKeys::IsGameInstalling, 0);
    p.Show();
    EXPECT_EQ(p.caption->text, "claim");
}

}  // namespace
}  // namespace kovalane
