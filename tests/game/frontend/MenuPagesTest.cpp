// The main page, the settings page and the rate pop-up, through their
// dispatchers and the menu's navigation delay.

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/MenuPageHandler.h"
#include "game/frontend/SettingPageHandler.h"
#include "game/frontend/rate.h"
#include "game/rewards/SoundController.h"
#include "tests/game/frontend/MenuFixture.h"

namespace kovalane {
namespace {

using testing::MenuFixture;

// Drives the menu's page handlers with button commands and reads the outcome from the page
// switcher, the stored preferences and the advert counters. Commands go in through
// kv::DeliverCommand or straight to OnClickComplete, and a page change shows once the switcher's
// navigation time has run. The settings tests share a fixture that can leave out the profile
// owner, while the pop-up test runs on a bare harness. Component fields are filled in before the
// first frame runs, and the exact advert counts rely on static counters that start each test at
// zero.
TEST(MenuPageHandler, PagesOpenOnlyAfterTheNavigationTime) {
    struct Case {
        const char* command;
        // Pages 7 and 8 are not among the fixture's pages, so those cases check only the number
        // the switcher records. The unknown command must still be accepted and leave page 0
        // current.
        int page;
    } cases[] = {{"BTN_PLAY", 3},        {"BTN_SETTING", 1},     {"BTN_GIFT", 6},
                 {"BTN_ACHIEVEMENT", 7}, {"BTN_LEADERBOARD", 8}, {"nonsense", 0}};
    for (const Case& c : cases) {
        MenuFixture m(0.5f);
        auto* main = m.Page(0)->AddComponent<MenuPageHandler>();
        m.h.Frames(1);
        std::string why;
        ASSERT_TRUE(kv::DeliverCommand(*main, c.command, &why)) << why;
        // With a navigation time of 0.5 s, 0.4 s is too early; another 0.2 s makes 0.6 s, past the
        // change.
        m.h.Seconds(0.4);
        EXPECT_EQ(m.ui->currentPage, 0) << c.command;
        m.h.Seconds(0.2);
        EXPECT_EQ(m.ui->currentPage, c.page) << c.command;
    }
}

TEST(MenuPageHandler, TwoQuickPressesBothAct) {
    MenuFixture m(0.5f);
    auto* main = m.Page(0)->AddComponent<MenuPageHandler>();
    m.h.Frames(1);
    ASSERT_TRUE(kv::DeliverCommand(*main, "BTN_SETTING", nullptr));
    m.h.Seconds(0.1);
    ASSERT_TRUE(kv::DeliverCommand(*main, "BTN_PLAY", nullptr));
    m.h.Seconds(1);
    // The presses fall due at about 0.5 s and 0.6 s. Page 1 as the previous page shows that the
    // second press did not replace the first.
    EXPECT_EQ(m.ui->previousPage, 1);
    EXPECT_EQ(m.ui->currentPage, 3);
}

TEST(MenuPageHandler, TheVideoIsOnlyAskedForAndItsPayoutAddsTwentyFiveHundred) {
    MenuFixture m(0.f);
    kv::Prefs::SetInt("totalCoins", 40);
    auto* main = m.Page(0)->AddComponent<MenuPageHandler>();
    main->Totalcoins = m.Label("Coins", m.Page(0));
    m.h.Frames(1);
    EXPECT_EQ(main->Totalcoins->text, "40");
    // The press only asks: one video requested, reward 1 pending, the 40 coins untouched. The
    // payout call then stores 40 + 2500 = 2540, refreshes the label and clears the pending reward.
    main->OnClickComplete("BTN_Watchvideo");
    EXPECT_EQ(AdvertSeam::rewardedVideos, 1);
    EXPECT_EQ(AdvertSeam::PendingReward(), 1);
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 40);
    main->videocoinsreward();
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 2540);
    EXPECT_EQ(main->Totalcoins->text, "2540");
    EXPECT_EQ(AdvertSeam::PendingReward(), 0);
}

TEST(MenuPageHandler, LoadRoutineStoresTheNextSceneBeforeItWaits) {
    MenuFixture m;
    auto* main = m.Page(0)->AddComponent<MenuPageHandler>();
    m.h.Frames(1);
    // The requested wait is a full second and only one frame runs before the check, so the name
    // has to be stored ahead of the wait.
    main->RequestToLoadNextScene(1.f, "LoadingPage", "Game_levels");
    m.h.Frames(1);
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "Game_levels");
}

struct SettingsFixture : MenuFixture {
    SettingPageHandler* page = nullptr;
    GameManager* profile = nullptr;
    kv::Image* toggle = nullptr;
    explicit SettingsFixture(bool withProfile) : MenuFixture(0.f) {
        if (withProfile) profile = h.Make("GameManager")->AddComponent<GameManager>();
        h.Make("Sounds")->AddComponent<SoundController>();
        page = Page(1)->AddComponent<SettingPageHandler>();
        toggle = h.Make("Toggle", Page(1))->AddComponent<kv::Image>();
        auto* on = h.Make("On", Page(1))->AddComponent<kv::Image>();
        on->color = {0, 1, 0, 1};
        // The checks below recognise the shown icon by its shape alone, so the two shapes must
        // stay different.
        on->shape = kv::UiShape::Circle;
        auto* off = h.Make("Off", Page(1))->AddComponent<kv::Image>();
        off->color = {1, 0, 0, 1};
        off->shape = kv::UiShape::RoundedRectangle;
        page->BTN_SOUND = toggle;
        page->BTN_SOUND_ON = on;
        page->BTN_SOUND_OFF = off;
        h.Frames(1);
    }
    // The drawn icon and the handler's flag must agree. ShowsOff and ShowsOn are therefore not
    // opposites: when icon and flag disagree, both return false.
    bool ShowsOff() const {
        return toggle->shape == kv::UiShape::RoundedRectangle && page->isSoundIconOff();
    }
    bool ShowsOn() const { return toggle->shape == kv::UiShape::Circle && !page->isSoundIconOff(); }
};

TEST(SettingPageHandler, TwoPressesRestoreTheIconAndTheStoredSetting) {
    SettingsFixture s(true);
    s.ui->RequestToEnableObject(1);
    EXPECT_TRUE(s.ShowsOn());
    // A stored 1 means muted, so the two presses take the setting from 0 to 1 and back to 0.
    s.page->OnClickComplete("BTN_SOUND");
    EXPECT_TRUE(s.ShowsOff());
    EXPECT_EQ(kv::Prefs::GetInt("CheckForSounds"), 1);
    s.page->OnClickComplete("BTN_SOUND");
    EXPECT_TRUE(s.ShowsOn());
    EXPECT_EQ(kv::Prefs::GetInt("CheckForSounds"), 0);
}

TEST(SettingPageHandler, WithoutAProfileOwnerAPressShowsOnAndStillFlipsTheSetting) {
    SettingsFixture s(false);
    s.ui->RequestToEnableObject(1);
    s.page->OnClickComplete("BTN_SOUND");
    EXPECT_TRUE(s.ShowsOn());
    EXPECT_EQ(kv::Prefs::GetInt("CheckForSounds"), 1);
}

// A player who muted the game and restarted used to see the "on" icon, and
// the first press then showed "off" while it actually unmuted.
TEST(SettingPageHandler, AStoredMuteShowsTheMutedIconAfterARestart) {
    SettingsFixture s(true);
    // Written after the fixture's first frame, with the profile's flags cleared next, so memory
    // says unmuted while the store says muted. Opening the page must follow the store, and the
    // press then takes 1 to 0.
    kv::Prefs::SetInt("CheckForSounds", 1);  // muted in an earlier run
    s.profile->isMusicPause = false;         // what a fresh launch holds
    s.profile->isSoundPause = false;
    s.ui->RequestToEnableObject(1);
    EXPECT_TRUE(s.ShowsOff());
    s.page->OnClickComplete("BTN_SOUND");
    EXPECT_TRUE(s.ShowsOn());
    EXPECT_EQ(kv::Prefs::GetInt("CheckForSounds"), 0);
}

TEST(SettingPageHandler, BackAsksForAnInterstitialAndReturnsToTheMainPage) {
    SettingsFixture s(true);
    s.ui->RequestToEnableObject(1);
    s.page->OnClickComplete("VeltoBackButton");
    EXPECT_EQ(s.ui->currentPage, 0);
    EXPECT_EQ(AdvertSeam::interstitials, 1);
    // Back left page 0 current, so the page is opened again; still being on page 1 afterwards
    // shows that sharing does not navigate.
    s.ui->RequestToEnableObject(1);
    s.page->OnClickComplete("BTN_SHARE");
    EXPECT_EQ(s.ui->currentPage, 1);
}

TEST(rate, TheCloseButtonAppearsFiveSecondsAfterTheFirstShowingOnly) {
    kv::testing::EngineHarness h;
    kv::GameObject* popup = h.Make("Ratepopup");
    kv::GameObject* close = h.Make("Close", popup);
    close->SetActive(false);
    auto* r = popup->AddComponent<rate>();
    r->closebtn = close;
    h.Seconds(4.9);
    EXPECT_FALSE(close->activeSelf());
    h.Seconds(0.2);
    EXPECT_TRUE(close->activeSelf());
    r->callrateclose();
    EXPECT_FALSE(popup->activeSelf());
    // Hiding the pop-up leaves the button's own active flag alone. If a second showing hid the
    // button and restarted the wait, the check one frame later would fail.
    popup->SetActive(true);
    h.Frames(1);
    EXPECT_TRUE(close->activeSelf());
    r->callRate();
    EXPECT_EQ(kv::Prefs::GetInt("Rateclick"), 1);
    EXPECT_EQ(AdvertSeam::storePages, 1);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace kovalane
