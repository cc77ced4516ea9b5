// The splash, title and loading scenes and the survival markers, on the
// real content folder so that scene loads by name and index go through.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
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
    EXPECT_GT(last, 0.7f);  // the last slice switches the scene in at the end of its frame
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
