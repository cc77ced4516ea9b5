// The menu's page switch, backdrop and advert pacing, on a real engine loop.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/PageBackLink.h"
#include "tests/game/frontend/MenuFixture.h"

namespace kovalane {
namespace {

using testing::MenuFixture;

// A UIHandler with six pages runs on the engine loop, and the tests read back which objects it
// switched on. It opens the page stored in GlobalVariables on the first frame, then changes pages
// and environments on request while its advert timer runs alongside. PageBackLink is tested last,
// as a small component that drives the same switcher.
TEST(UIHandler, OpensOnTheStoredPageWithTheBackdropThatGoesWithIt) {
    struct Case {
        int startPage;
        bool backdrop;
        bool trainCamera;
    } cases[] = {{0, false, true}, {3, true, false}, {5, true, false}};
    for (const Case& c : cases) {
        MenuFixture m;
        // This static is read when the switcher starts, so it has to be set before the first
        // frame.
        GlobalVariables::iMenuEnableIndex = c.startPage;
        auto* bg = m.h.Make("Bg")->AddComponent<kv::MeshRenderer>();
        auto* cam = m.h.Make("TrainCamera")->AddComponent<kv::Camera>();
        m.ui->bgUI = bg;
        m.ui->rendererCamera = cam;
        m.h.Frames(1);
        EXPECT_EQ(m.ui->currentPage, c.startPage);
        for (int id : {0, 1, 3, 4, 5, 6})
            EXPECT_EQ(m.Page(id)->activeSelf(), id == c.startPage)
                << "start " << c.startPage << " page " << id;
        // Backdrop and train camera are opposites in each row: the main page shows the train, the
        // other two cover it.
        EXPECT_EQ(bg->enabled(), c.backdrop) << c.startPage;
        EXPECT_EQ(cam->enabled(), c.trainCamera) << c.startPage;
    }
}

TEST(UIHandler, SwitchingShiftsThePreviousPageEvenToTheSamePage) {
    MenuFixture m;
    m.h.Frames(1);
    m.ui->RequestToEnableObject(3);
    // The second request still moves current into previous, so the pair goes from 0 and 3 to 3 and
    // 3.
    m.ui->RequestToEnableObject(3);
    EXPECT_EQ(m.ui->previousPage, 3);
    EXPECT_EQ(m.ui->currentPage, 3);
    // An id no page has hides them all.
    m.ui->RequestToEnableObject(2);
    for (int id : {0, 1, 3, 4, 5, 6}) EXPECT_FALSE(m.Page(id)->activeSelf()) << id;
    EXPECT_EQ(m.ui->CurrentPageObject(), nullptr);
}

TEST(UIHandler, AsksForAnInterstitialEveryTwentySecondsWhileTheMenuIsUp) {
    MenuFixture m;
    m.h.Frames(1);
    EXPECT_EQ(AdvertSeam::banners, 1);
    // The checks fall at 19.9 s, 20.1 s and 60.1 s, giving 0, 1 and then 3 asks, at about 20, 40
    // and 60 s.
    m.h.Seconds(19.9);
    EXPECT_EQ(AdvertSeam::interstitials, 0);
    m.h.Seconds(0.2);
    EXPECT_EQ(AdvertSeam::interstitials, 1);
    m.h.Seconds(40);
    EXPECT_EQ(AdvertSeam::interstitials, 3);
}

TEST(UIHandler, AnEnvironmentBringsItsSceneryAndItsSky) {
    MenuFixture m;
    kv::GameObject* day = m.h.Make("Day");
    kv::GameObject* night = m.h.Make("Night");
    kv::GameObject* stars = m.h.Make("Stars");
    night->SetActive(false);
    stars->SetActive(false);
    auto* daySky = m.h.Make("DaySky")->AddComponent<kv::RenderSettings>();
    auto* nightSky = m.h.Make("NightSky")->AddComponent<kv::RenderSettings>();
    nightSky->setEnabled(false);
    // The middle entry is optional: day has none, while night brings its stars along.
    m.ui->_environmentInfo = {{day, nullptr, daySky}, {night, stars, nightSky}};
    m.h.Frames(1);
    m.ui->RequestToEnvironmentEnable(1);
    EXPECT_TRUE(night->activeSelf());
    EXPECT_TRUE(stars->activeSelf());
    EXPECT_TRUE(nightSky->enabled());
    EXPECT_FALSE(daySky->enabled());
    // Only indices 0 and 1 exist here, so 7 must be turned away before it is used to look anything
    // up.
    m.ui->RequestToEnvironmentEnable(7);  // no such environment: nothing changes
    EXPECT_TRUE(nightSky->enabled());
}

TEST(PageBackLink, OnlyTheBackCommandsLeaveThePage) {
    MenuFixture m;
    auto* link = m.Page(6)->AddComponent<PageBackLink>();
    // Set to 3 so that arriving there proves the link uses its own field and not the main page.
    link->backPage = 3;
    m.h.Frames(1);
    m.ui->RequestToEnableObject(6);
    // A command that means something on another page must be ignored here.
    link->OnClick("BTN_GIFT");
    EXPECT_EQ(m.ui->currentPage, 6);
    link->OnClick("VeltoBackButton");
    EXPECT_EQ(m.ui->currentPage, 3);
}

}  // namespace
}  // namespace kovalane
