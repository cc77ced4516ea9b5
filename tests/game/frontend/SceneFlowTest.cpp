// The splash, title and loading scenes and the survival markers, on the
// real content folder so that scene loads by name and index go through.

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/DontDestroy.h"
#include "game/frontend/DontDestroyOnLoad.h"
#include "game/frontend/LoadingPage.h"
#include "game/frontend/TitlePageHandler.h"
#include "game/frontend/XMLMenu.h"
#include "game/rewards/AdManager.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

const std::string kContent = std::string(KV_TESTS_DIR) + "/../content";

TEST(XMLMenu, WithoutALaunchPopUpTheSplashStaysThreeSecondsThenOpensTheMenu) {
    EngineHarness h(kContent);
    h.Frames(2);  // the launch scene is built
    // The launch scene's advert owner would show its welcome; take it away.
    if (AdManager* ads = AdManager::Instance()) ads->Welcomepopup = nullptr;
    // The picture goes with the splash scene, so it is held by reference.
    kv::Ref<kv::GameObject> picture = h.Make("Picture");
    auto* splash = h.Make("Splash")->AddComponent<XMLMenu>();
    splash->splashimage = picture;
    h.Seconds(2.9);
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_TRUE(picture->activeSelf());
    h.Seconds(0.15);
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_EQ(kv::Scenes::ActiveName(), "Boot");
    h.Seconds(0.2);
    EXPECT_EQ(picture.get(), nullptr);
    EXPECT_EQ(kv::Scenes::ActiveIndex(), 1);
    EXPECT_EQ(kv::Scenes::ActiveName(), "GameUI");
}

TEST(TitlePageHandler, MovesOnToItsSceneAfterItsPause) {
    EngineHarness h(kContent);
    h.Frames(2);
    auto* title = h.Make("Title")->AddComponent<TitlePageHandler>();
    title->loadTime = 1.f;
    title->sceneName = "LoadingPage";
    GlobalVariables::sSceneToBeLoaded = "";
    h.Seconds(0.9);
    EXPECT_EQ(kv::Scenes::ActiveName(), "Boot");
    h.Seconds(0.2);
    EXPECT_EQ(kv::Scenes::ActiveName(), "LoadingPage");
}

TEST(LoadingPage, AnEmptyDestinationKeepsTheLoadingScreenUp) {
    EngineHarness h(kContent);
    h.Frames(2);
    GlobalVariables::sSceneToBeLoaded = "";
    kv::Scenes::Load("LoadingPage");
    h.Frames(1);
    h.Seconds(10);
    EXPECT_EQ(kv::Scenes::ActiveName(), "LoadingPage");
    auto* page = h.world().FindObjectOfType<LoadingPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_async, nullptr);
    EXPECT_FLOAT_EQ(page->_ProgressBarSlider->fillAmount, 0.f);
}

TEST(LoadingPage, TheBarFollowsTheBackgroundBuildIntoItsScene) {
    EngineHarness h(kContent);
    h.Frames(2);
    GlobalVariables::sSceneToBeLoaded = "GameUI";
    kv::Scenes::Load("LoadingPage");
    h.Frames(1);
    h.engine().scenes().SetAsyncBudget(40);  // a slice per frame, so the bar is seen moving
    auto* page = h.world().FindObjectOfType<LoadingPage>();
    ASSERT_NE(page, nullptr);
    kv::Image* bar = page->_ProgressBarSlider.get();
    ASSERT_NE(bar, nullptr);
    h.Seconds(1.9);
    EXPECT_EQ(page->_async, nullptr);
    float last = 0.f;
    int risingFrames = 0;
    for (int i = 0; i < 600 && kv::Scenes::ActiveName() == "LoadingPage"; ++i) {
        h.Frames(1);
        if (kv::Scenes::ActiveName() != "LoadingPage") break;
        EXPECT_GE(bar->fillAmount, last);
        if (bar->fillAmount > last) ++risingFrames;
        last = bar->fillAmount;
    }
    EXPECT_EQ(kv::Scenes::ActiveName(), "GameUI");
    EXPECT_GT(risingFrames, 2);
    // The loading screen's last frame showed the bar full, not the switch cutting it short.
    EXPECT_FLOAT_EQ(last, 1.f);
}

// A run started straight in the garage or the menu (a player's shortcut or a
// bug report) has the profile and the advert owner of a launch: the trains
// bought show as owned, and video buttons have someone to answer them.
TEST(Launch, AnySceneStartsWithTheObjectsALaunchMakes) {
    for (const char* scene : {"TrainSelectionPage", "GameUI", "FreeMode-Unlimited"}) {
        SCOPED_TRACE(scene);
        EngineHarness h(kContent);
        h.engine().prefs().SetString("TRAINS", "1#0#0#1#0#0#0");
        std::string error;
        ASSERT_TRUE(h.engine().StartSceneAsLaunch(scene, 1.0 / 60.0, &error)) << error;
        h.Frames(2);
        EXPECT_EQ(kv::Scenes::ActiveName(), scene);
        ASSERT_NE(GameManager::Instance(), nullptr);
        ASSERT_NE(AdManager::Instance(), nullptr);
        ASSERT_EQ(GameManager::TRAINS.size(), 7u);
        EXPECT_EQ(GameManager::TRAINS[3], "1");
    }
}

TEST(Launch, AnUnknownSceneIsRefusedBeforeAnythingLoads) {
    EngineHarness h(kContent);
    std::string error;
    EXPECT_FALSE(h.engine().StartSceneAsLaunch("Nowhere", 1.0 / 60.0, &error));
    EXPECT_NE(error.find("Nowhere"), std::string::npos);
}

TEST(DontDestroy, BothMarkersKeepTheirWholeObjectThroughALoad) {
    EngineHarness h(kContent);
    h.Frames(2);
    kv::GameObject* keeper = h.Make("Keeper");
    kv::GameObject* child = h.Make("Child", keeper);
    child->AddComponent<DontDestroy>();
    kv::GameObject* other = h.Make("Other");
    other->AddComponent<DontDestroyOnLoad>();
    kv::GameObject* plain = h.Make("Plain");
    const kv::HandleId plainId = plain->id();
    h.Frames(1);
    kv::Scenes::Load("LoadingPage");
    h.Frames(2);
    EXPECT_NE(h.world().FindByName("Keeper"), nullptr);
    EXPECT_NE(h.world().FindByPath("Keeper/Child"), nullptr);
    EXPECT_NE(h.world().FindByName("Other"), nullptr);
    EXPECT_EQ(h.world().FindObject(plainId), nullptr);
}

}  // namespace
}  // namespace kovalane
