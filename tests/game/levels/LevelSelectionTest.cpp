// The level list page on a small page of its own: ten level buttons laid out
// as the menu scene lays them out, and the details panel.

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/UIHandler.h"
#include "game/levels/levelselectionNew.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

// Builds a small level page by hand, opens it through UIHandler as page 5 and checks what it shows
// and what a choice records. The stored profile and the level tables go in before Open;
// OnClickComplete then takes a button's name, fills the details panel and writes the choice to
// static game state. The helpers find parts of a button or the panel by child index, so the order
// in which the constructor makes them matters. The last test leaves this page aside and loads the
// shipped menu scene instead.
struct LevelPage {
    kv::testing::EngineHarness h;
    UIHandler* ui = nullptr;
    kv::GameObject* pageObject = nullptr;
    levelselectionNew* page = nullptr;
    kv::GameObject* details = nullptr;
    kv::Image* container = nullptr;

    LevelPage() {
        ui = h.Make("UIHandler")->AddComponent<UIHandler>();
        pageObject = h.Make("LevelPage");
        // The page stays off while it is being put together, so that it first runs when Open asks
        // for it, with its buttons, tables and panel all in place.
        pageObject->SetActive(false);
        ui->_UIObject.push_back({"levels", 5, pageObject});
        ui->_UIObject.push_back({"modes", 3, h.Make("ModePage")});
        page = pageObject->AddComponent<levelselectionNew>();
        kv::GameObject* scroll = h.Make("Scroll", pageObject);
        container = scroll->AddComponent<kv::Image>();
        container->color = {0.3f, 0.3f, 0.4f, 0.6f};
        page->scrollRect = scroll->AddComponent<kv::ScrollView>();
        kv::GameObject* content = h.Make("Content", scroll);
        page->scrollRect->content = content;
        for (int n = 1; n <= 10; ++n) {
            kv::GameObject* b = h.Make("Level" + std::to_string(n), content);
            auto* img = b->AddComponent<kv::Image>();
            img->color = {0.2f, 0.5f, 0.9f, 0.5f};
            page->AllLevels.push_back(img);
            // The order is fixed: 0 Unlocked, 1 Number, 2 to 4 the stars, 5 Lock. Locked and Star
            // read the children by these positions.
            for (const char* c : {"Unlocked", "Number", "Star1", "Star2", "Star3", "Lock"})
                h.Make(c, b);
            for (size_t s = 2; s <= 4; ++s) b->children()[s]->SetActive(false);
        }
        details = h.Make("Details", pageObject);
        details->SetActive(false);
        for (int c = 0; c < 9; ++c) {
            kv::GameObject* o = h.Make("D" + std::to_string(c), details);
            // Only children 2 to 7 carry a text, so these are the only indices Detail may be asked
            // for.
            if (c >= 2 && c <= 7) o->AddComponent<kv::Text>();
        }
        kv::GameObject* locked = h.Make("AnchorLocked", pageObject);
        kv::GameObject* unlocked = h.Make("AnchorUnlocked", pageObject);
        // The height sets the two anchors apart: a list found at y 40 has moved to the unlocked
        // one.
        unlocked->transform().localPosition.y = 40;
        page->levelInfo = {details, locked, unlocked};
        // Level n uses entry n - 1 in each of these tables. Level 2 has awkward values on purpose,
        // 7 points and 59 seconds, to bring out rounding and zero padding.
        page->Xpdata = {1000, 7, 1200, 1500, 1800, 2100, 2400, 2800, 3200, 4000};
        page->stopCount = {2, 3, 3, 4, 4, 5, 5, 6, 6, 7};
        page->Timeval = {150, 59, 600, 240, 270, 300, 330, 360, 420, 480};
        page->LoadingPage = h.Make("Loading", pageObject);
        page->LoadingPage->SetActive(false);
        page->_totalCoins = h.Make("Coins", pageObject)->AddComponent<kv::Text>();
    }
    /// The profile of a player who has reached level n before.
    void Reached(int n) {
        kv::Prefs::SetInt("UnloackedLevelsCount", n);
        kv::Prefs::SetInt("TotalLevelsToUnlock", n);
    }
    // One frame passes before the request so that UIHandler is up and running, and one after it so
    // that the page can fill its buttons. Changes to the profile belong before this call.
    void Open() {
        h.Frames(1);
        ui->RequestToEnableObject(5);
        h.Frames(1);
    }
    // Levels count from 1 and the list from 0; n must be 1 to 10, as nothing checks it here.
    kv::GameObject* Button(int n) {
        return &page->AllLevels[static_cast<size_t>(n - 1)]->gameObject();
    }
    // Both signs are needed: the lock is on and the open face is off. A button showing both or
    // neither doesn't count as locked.
    bool Locked(int n) {
        return Button(n)->children()[5]->activeSelf() && !Button(n)->children()[0]->activeSelf();
    }
    bool Star(int n, int s) {
        return Button(n)->children()[static_cast<size_t>(s + 1)]->activeSelf();
    }
    std::string Detail(int c) {
        return details->children()[static_cast<size_t>(c)]->GetComponent<kv::Text>()->text;
    }
};

TEST(levelselectionNew, AFirstRunShowsOnlyLevelOneAndStoresTheCounts) {
    LevelPage p;
    p.Open();
    EXPECT_FALSE(p.Locked(1));
    for (int n = 2; n <= 10; ++n) EXPECT_TRUE(p.Locked(n)) << n;
    EXPECT_EQ(kv::Prefs::GetInt("UnloackedLevelsCount"), 1);
    EXPECT_EQ(kv::Prefs::GetInt("TotalLevelsToUnlock"), 1);
    // Locked buttons take the container's tint; unlocked ones are opaque.
    EXPECT_EQ(p.page->AllLevels[1]->color, p.container->color);
    // The button was made with alpha 0.5 and red 0.2. Unlocking raises only the alpha to 1 and
    // leaves the tint alone.
    EXPECT_FLOAT_EQ(p.page->AllLevels[0]->color.a, 1.f);
    EXPECT_FLOAT_EQ(p.page->AllLevels[0]->color.r, 0.2f);
}

TEST(levelselectionNew, TheHighestLevelReachedDecidesTheUnlockedCount) {
    struct Case {
        int unlockedBefore;  // -1: key absent
        int reached;         // -1: key absent
        int unlockedAfter;
    } cases[] = {{-1, -1, 1}, {4, -1, 1}, {2, 5, 5}, {7, 3, 3}, {1, 10, 10}};
    // The stored unlocked count never wins: 7 with 3 reached drops to 3, and 2 with 5 reached
    // rises to 5. When the reached key is absent it counts as level 1, so even a stored 4 goes
    // back to 1.
    for (const Case& c : cases) {
        LevelPage p;
        if (c.unlockedBefore >= 0) kv::Prefs::SetInt("UnloackedLevelsCount", c.unlockedBefore);
        if (c.reached >= 0) kv::Prefs::SetInt("TotalLevelsToUnlock", c.reached);
        p.Open();
        EXPECT_EQ(kv::Prefs::GetInt("UnloackedLevelsCount"), c.unlockedAfter)
            << c.unlockedBefore << "/" << c.reached;
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(p.Locked(n), n > c.unlockedAfter) << n;
    }
}

TEST(levelselectionNew, StarsFollowTheStoredCountAndOddValuesShowNone) {
    LevelPage p;
    p.Reached(5);
    kv::Prefs::SetInt("StarsGainedInEachLevel1", 3);
    kv::Prefs::SetInt("StarsGainedInEachLevel3", 2);
    // A count above three is treated as no stars, not cut down to three.
    kv::Prefs::SetInt("StarsGainedInEachLevel4", 5);
    kv::Prefs::SetInt("StarsGainedInEachLevel6", 3);  // a locked level never shows stars
    p.Open();
    struct Case {
        int level;
        bool s1, s2, s3;
    } cases[] = {{1, true, true, true},
                 {2, false, false, false},
                 {3, true, true, false},
                 {4, false, false, false},
                 {6, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(p.Star(c.level, 1), c.s1) << c.level;
        EXPECT_EQ(p.Star(c.level, 2), c.s2) << c.level;
        EXPECT_EQ(p.Star(c.level, 3), c.s3) << c.level;
    }
}

TEST(levelselectionNew, ThresholdsAndTimesAsThePlayerReadsThem) {
    struct T {
        int total, xp1, xp2, xp3;
    } thresholds[] = {{1000, 500, 850, 1000}, {7, 4, 6, 7}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    // The three marks are 50, 85 and 100 percent of the total, and the fractions here go up: for 7
    // points, 3.5 becomes 4 and 5.95 becomes 6. A total of 1 therefore gives 1 for all three, and
    // 0 stays 0.
    for (const T& t : thresholds) {
        int a, b, c;
        levelselectionNew::StarThresholds(t.total, &a, &b, &c);
        EXPECT_EQ(a, t.xp1) << t.total;
        EXPECT_EQ(b, t.xp2) << t.total;
        EXPECT_EQ(c, t.xp3) << t.total;
    }
    struct F {
        int seconds;
        const char* shown;
    } times[] = {{150, "02:30"}, {59, "00:59"}, {600, "10:00"}, {0, "00:00"}};
    // Minutes and seconds have two digits each: 150 s is 2 x 60 + 30, shown as 02:30.
    for (const F& f : times) EXPECT_EQ(levelselectionNew::FormatTime(f.seconds), f.shown);
}

TEST(levelselectionNew, ChoosingAnUnlockedLevelFillsTheDetailsAndRecordsTheRun) {
    LevelPage p;
    p.Reached(3);
    p.Open();
    p.page->OnClickComplete("Level2");
    EXPECT_TRUE(p.details->activeSelf());
    // Level 2 reads entry 1 of the tables: 7 points give the marks 4, 6 and 7, followed by 3 stops
    // and 59 seconds.
    EXPECT_EQ(p.Detail(2), "4");
    EXPECT_EQ(p.Detail(3), "6");
    EXPECT_EQ(p.Detail(4), "7");
    EXPECT_EQ(p.Detail(5), "3");
    EXPECT_EQ(p.Detail(6), "00:59");
    EXPECT_EQ(p.Detail(7), "LEVEL  2");
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 2);
    // OpenLevelNUm counts from 0 while iCurrentLevel counts from 1, so the same choice is stored
    // as 1 and 2.
    EXPECT_EQ(levelselectionNew::OpenLevelNUm, 1);
    EXPECT_EQ(GlobalVariables::loadScene, "Game_levels");
    EXPECT_TRUE(levelManager::LevelMode);
    EXPECT_FALSE(GlobalVariables::isMultiPlayerMode);
    EXPECT_TRUE(p.page->LoadingPage->activeSelf());
    // The chosen button stands out at full size while the others shrink to 0.8.
    EXPECT_FLOAT_EQ(p.Button(2)->transform().localScale.x, 1.f);
    EXPECT_FLOAT_EQ(p.Button(1)->transform().localScale.x, 0.8f);
    p.h.Seconds(0.3);
    // The list takes a moment to slide, so its position is read after 0.3 s, when it should rest
    // at the unlocked anchor's height.
    EXPECT_NEAR(p.page->scrollRect->gameObject().transform().position().y, 40.f, 1e-3f);
}

TEST(levelselectionNew, TheInterstitialDependsOnTheLevelChosenBefore) {
    struct Case {
        int previousLevel;
        const char* choice;
        int interstitials;
    } cases[] = {{1, "Level4", 0}, {1, "Level1", 0}, {2, "Level1", 1}, {5, "Level3", 1}};
    for (const Case& c : cases) {
        LevelPage p;
        p.Reached(10);
        p.Open();
        // Set after the page is open and just before the choice, because the choice overwrites it.
        // The decision has to use the old value: after level 1 nothing is asked for, whichever
        // level comes next, while after 2 or 5 one advert is.
        GlobalVariables::iCurrentLevel = c.previousLevel;
        p.page->OnClickComplete(c.choice);
        EXPECT_EQ(AdvertSeam::interstitials, c.interstitials) << c.previousLevel << " " << c.choice;
    }
}

TEST(levelselectionNew, ALockedOrUnknownChoiceChangesNothingButTheDetailsPanel) {
    LevelPage p;
    p.Open();
    // A valid choice comes first, so there are recorded values that a bad one could spoil.
    p.page->OnClickComplete("Level1");
    const int xp1 = levelselectionNew::mi_XP1;
    for (const char* choice :
         {"Level5", "Level", "Level0", "Level11", "Levels", "LevelX2", "Star"}) {
        // The panel is opened again each time, as a refused choice may have closed it.
        p.details->SetActive(true);
        p.page->OnClickComplete(choice);
        EXPECT_EQ(GlobalVariables::iCurrentLevel, 1) << choice;
        EXPECT_EQ(levelselectionNew::OpenLevelNUm, 0) << choice;
        EXPECT_EQ(levelselectionNew::mi_XP1, xp1) << choice;
    }
    p.details->SetActive(true);
    // On a new profile only level 1 is open, so this is a real level that is still locked;
    // choosing it closes the panel.
    p.page->OnClickComplete("Level5");
    EXPECT_FALSE(p.details->activeSelf());
    EXPECT_EQ(AdvertSeam::interstitials, 0);
}

TEST(levelselectionNew, TheChoiceOutlivesThePage) {
    LevelPage p;
    p.Reached(2);
    p.Open();
    p.page->OnClickComplete("Level1");
    // The frames after this let the destruction take effect. The page's own pointer must then be
    // empty, while the star marks stay readable because they are static: 500, 850 and 1000 from
    // level 1's 1000 points.
    p.h.world().Destroy(p.pageObject);
    p.h.Frames(2);
    EXPECT_EQ(levelselectionNew::mee.get(), nullptr);
    EXPECT_EQ(levelselectionNew::mi_XP1, 500);
    EXPECT_EQ(levelselectionNew::mi_XP2, 850);
    EXPECT_EQ(levelselectionNew::mi_XP3, 1000);
}

TEST(levelselectionNew, BackAndCloseButtons) {
    LevelPage p;
    p.Open();
    p.details->SetActive(true);
    // Closing hides the panel and leaves page 5 open. The back button is the one that goes to page
    // 3, and it asks for one interstitial on the way.
    p.page->OnClickComplete("CloseBtn");
    EXPECT_FALSE(p.details->activeSelf());
    EXPECT_EQ(p.ui->currentPage, 5);
    p.page->OnClickComplete("VeltoBackButton");
    EXPECT_EQ(p.ui->currentPage, 3);
    EXPECT_EQ(AdvertSeam::interstitials, 1);
}

// Scene data with fewer entries than levels must not read past the arrays.
TEST(levelselectionNew, ShortLevelTablesReadAsZero) {
    LevelPage p;
    p.Reached(3);
    p.page->Xpdata = {1000};
    p.page->stopCount = {};
    p.page->Timeval = {150, 90};
    p.Open();
    // Level 3 needs entry 2, which is past the end of all three tables with their 1, 0 and 2
    // entries. Each missing value must read as 0, and the level is still recorded as chosen.
    p.page->OnClickComplete("Level3");
    EXPECT_EQ(p.Detail(2), "0");
    EXPECT_EQ(p.Detail(4), "0");
    EXPECT_EQ(p.Detail(5), "0");
    EXPECT_EQ(p.Detail(6), "00:00");
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 3);
}

}  // namespace
}  // namespace kovalane

namespace kovalane {
namespace {

// The menu as shipped: each unlocked level card shows three star slots with
// the stars the profile holds for the level lit over them; a locked card
// shows its lock and no slots.
TEST(LevelCards, TheShippedMenuShowsEarnedStarsOverEmptySlots) {
    kv::testing::EngineHarness h{KV_CONTENT_DIR};
    kv::Prefs::SetInt("UnloackedLevelsCount", 3);
    kv::Prefs::SetInt("TotalLevelsToUnlock", 3);
    kv::Prefs::SetInt("StarsGainedInEachLevel1", 2);
    kv::Prefs::SetInt("StarsGainedInEachLevel2", 3);
    // Makes the menu open on the level page; the cards are checked with activeInHierarchy, which
    // is false for anything on a closed page.
    GlobalVariables::iMenuEnableIndex = 5;
    ASSERT_TRUE(kv::Scenes::Load("GameUI"));
    h.Frames(3);
    auto shown = [&](const std::string& path) {
        kv::GameObject* o =
            h.world().FindByPath("MenuCanvas/LevelPage/LevelScroll/LevelContent/" + path, true);
        // EXPECT is used because ASSERT returns without a value, which a lambda returning bool
        // can't do. The null test below then turns a missing object into false.
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    };
    struct Case {
        int level, stars;
        bool unlocked;
    } cases[] = {{1, 2, true}, {2, 3, true}, {3, 0, true}, {4, 0, false}, {10, 0, false}};
    // Level 3 is open but has no stars, so its three slots must show with nothing lit over them.
    // That sets it apart from the locked levels 4 and 10, which show no slots at all.
    for (const Case& c : cases) {
        const std::string card = "Level" + std::to_string(c.level) + "/";
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(shown(card + "Star" + std::to_string(s)), s <= c.stars) << card << s;
            EXPECT_EQ(shown(card + "Unlocked/StarSlots/Slot" + std::to_string(s)), c.unlocked)
                << card << s;
        }
        EXPECT_EQ(shown(card + "Lock"), !c.unlocked) << card;
    }
}

}  // namespace
}  // namespace kovalane
