// The advert owner: launches and their pop-ups, payouts by reward number, and
// store links through a recording opener (never a real browser).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/ServicesConfig.h"
#include "engine/services/StoreLinks.h"
#include "engine/services/internal/SimulatedMediation.h"
#include "game/frontend/AdvertSeam.h"
#include "game/garage/GarageAdvertSeam.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/AdvertGlue.h"
#include "support/EngineHarness.h"
#include "support/RunProgram.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

class AdOwner : public ::testing::Test {
protected:
    void SetUp() override { h_ = std::make_unique<EngineHarness>(); }
    // Builds the owner with its three pop-up objects hidden, so one found active later was shown
    // by the owner. The owner is inactive until they are wired. Launching counts a session, so
    // preferences describing earlier launches must be set before this call.
    AdManager* Launch() {
        kv::GameObject* o = h_->Make("AdManager");
        o->SetActive(false);
        welcome_ = h_->Make("Welcome");
        welcome_->SetActive(false);
        welcomeBack_ = h_->Make("WelcomeBack");
        welcomeBack_->SetActive(false);
        loading_ = h_->Make("Loading");
        loading_->SetActive(false);
        auto* ads = o->AddComponent<AdManager>();
        o->AddComponent<AdvertGlue>();
        ads->Welcomepopup = welcome_;
        ads->Welcomebackpoup = welcomeBack_;
        ads->loadingimage = loading_;
        o->SetActive(true);
        h_->Frames(1);
        return ads;
    }
    kv::PreferenceStore& prefs() { return h_->engine().prefs(); }
    std::unique_ptr<EngineHarness> h_;
    kv::GameObject* welcome_ = nullptr;
    kv::GameObject* welcomeBack_ = nullptr;
    kv::GameObject* loading_ = nullptr;
};

TEST_F(AdOwner, TheFirstLaunchWelcomesWithAThousandCoins) {
    AdManager* ads = Launch();
    // Nothing was stored, so this launch counts as number one, and callbonus picks its pop-up to
    // match.
    EXPECT_EQ(prefs().GetInt("sessioncount"), 1);
    EXPECT_TRUE(prefs().HasInt("Rateclick"));
    ads->callbonus();
    EXPECT_TRUE(welcome_->activeSelf());
    EXPECT_FALSE(welcomeBack_->activeSelf());
    ads->welcomeclaim();
    EXPECT_FALSE(welcome_->activeSelf());
    EXPECT_TRUE(loading_->activeSelf());
    EXPECT_EQ(prefs().GetInt("totalCoins"), 1000);
}

TEST_F(AdOwner, ALaterLaunchOffersFifteenHundredOrAVideoForTwentyFiveHundred) {
    prefs().SetInt("sessioncount", 3);
    prefs().SetInt("totalCoins", 10);
    AdManager* ads = Launch();
    // Three stored launches plus this one.
    EXPECT_EQ(prefs().GetInt("sessioncount"), 4);
    ads->callbonus();
    EXPECT_TRUE(welcomeBack_->activeSelf());
    ads->welcomebackvideo();
    // The number is recorded when the video is asked for and decides the payout when it ends.
    EXPECT_EQ(ads->rewardnum, 10);
    EXPECT_TRUE(h_->engine().adverts().IsShowing());
    h_->Seconds(7);  // the video plays to its end
    // The 10 coins held plus 2500 for the video.
    EXPECT_EQ(prefs().GetInt("totalCoins"), 2510);
    // Clearing the number after paying is what keeps a repeated reward event from paying twice.
    EXPECT_EQ(ads->rewardnum, 0);
    EXPECT_FALSE(welcomeBack_->activeSelf());
    ads->OnRewardedEarned();  // a second event finds nothing pending
    EXPECT_EQ(prefs().GetInt("totalCoins"), 2510);
}

TEST_F(AdOwner, AVideoClosedEarlyOrNotAvailablePaysNothing) {
    AdManager* ads = Launch();
    ads->welcomebackvideo();
    h_->Seconds(1);
    EXPECT_TRUE(h_->engine().adverts().Close());
    // Longer than a whole video takes, so a payout that was merely late would be caught here.
    h_->Seconds(7);
    EXPECT_EQ(prefs().GetInt("totalCoins"), 0);
    EXPECT_EQ(ads->rewardnum, 10);  // still pending, as the game leaves it
    h_->engine().adverts().SetRewardedAvailable(false);
    ads->ShowRewarded();
    EXPECT_FALSE(h_->engine().adverts().IsShowing());
}

TEST_F(AdOwner, ARewardWithNoNumberChangesNothing) {
    // A balance other than zero exposes a reset as well as a payout.
    prefs().SetInt("totalCoins", 77);
    AdManager* ads = Launch();
    for (int number : {0, 7, -1}) {
        ads->rewardnum = number;
        ads->OnRewardedEarned();
        EXPECT_EQ(prefs().GetInt("totalCoins"), 77) << number;
    }
}

TEST_F(AdOwner, TheWelcomeBackClaimAlsoAsksForAnInterstitial) {
    prefs().SetInt("sessioncount", 1);
    AdManager* ads = Launch();
    // An interstitial can only be shown once loaded, so the claim has to come after this wait.
    h_->Seconds(3);  // the first interstitial has loaded by now
    ASSERT_TRUE(h_->engine().adverts().IsInterstitialReady());
    ads->welcomebackclaim();
    // The claim pays its 1500 at once, without a video.
    EXPECT_EQ(prefs().GetInt("totalCoins"), 1500);
    EXPECT_TRUE(h_->engine().adverts().IsShowing());
}

// Every part of the game asks for a video through the one way: the menu's
// and the garage's seams count their own asks and end where the run does.
TEST_F(AdOwner, EveryAskForAVideoGoesThroughTheOneWay) {
    // All three entry points are plain functions taking a reward number, so one loop can drive
    // them; that number must arrive unchanged in the owner's rewardnum.
    struct Ask {
        const char* who;
        void (*ask)(int);
        int reward;
    } asks[] = {
        {"the game", &AdManager::AskRewarded, 6},
        {"the menu", &AdvertSeam::ShowRewarded, 1},
        {"the garage", &GarageAdvertSeam::ShowRewarded, 4},
    };
    AdManager* ads = Launch();
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.who);
        // A video closed early leaves its number pending: the 6 from the first ask would still be
        // here when the menu asks for 1.
        ads->rewardnum = 0;
        ASSERT_FALSE(h_->engine().adverts().IsShowing());
        a.ask(a.reward);
        EXPECT_EQ(ads->rewardnum, a.reward);
        EXPECT_TRUE(h_->engine().adverts().IsShowing());
        // Closing frees the screen for the next ask, which requires that no advert is showing.
        EXPECT_TRUE(h_->engine().adverts().Close());
    }
}

TEST_F(AdOwner, WithoutAnOwnerAnAskChangesNothing) {
    // No Launch here: the static asks have to cope with a null Instance.
    AdManager::AskInterstitial();
    AdManager::AskRewarded(6);
    EXPECT_FALSE(h_->engine().adverts().IsShowing());
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

TEST_F(AdOwner, RatingOpensTheGamesPageAndRemembersIt) {
    const std::string dir = kv::testing::MakeTempDir();
    const std::string log = dir + "/opened.txt";
    // The script appends each argument it receives to the log on a line of its own, so the log
    // shows exactly what would have been opened.
    std::ofstream(dir + "/opener") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << log << "'\n";
    // Without the execute permission the script could not be run as a program.
    chmod((dir + "/opener").c_str(), 0755);
    kv::StoreLinks::SetOpener(dir + "/opener");
    // Copying the current settings first changes the store prefix and leaves the rest as they
    // were.
    kv::ServicesConfig config = kv::ServicesConfig::Current();
    config.storePagePrefix = "https://kovalane.example/store/";
    kv::ServicesConfig::SetCurrent(config);
    AdManager* ads = Launch();
    ads->PackageName = "com.kovalane.test";
    ads->RateUS();
    EXPECT_EQ(prefs().GetInt("Rateclick"), 1);
    // The opener runs on its own time, so the log is polled for up to two seconds (200 waits of 10
    // ms).
    for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i) usleep(10000);
    // The shell creates the log before printf writes to it, so a file that exists may still be
    // empty for a moment.
    usleep(20000);
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    // The prefix already ends in a slash and the package name follows directly. A single line
    // means one opening with one argument.
    EXPECT_EQ(text.str(), "https://kovalane.example/store/com.kovalane.test\n");
    // The opener is a global setting, so it is put back before the script it points to is deleted.
    kv::StoreLinks::SetOpener("xdg-open");
    std::filesystem::remove_all(dir);
}

TEST_F(AdOwner, OnlyOneOwnerSurvives) {
    AdManager* first = Launch();
    // A Ref turns false once its object is destroyed, whereas a raw pointer would be left dangling
    // and could not be tested.
    kv::Ref<kv::GameObject> second = h_->Make("AdManager2");
    second->AddComponent<AdManager>();
    h_->Frames(1);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_FALSE(second);                          // the copy destroyed itself
    EXPECT_EQ(prefs().GetInt("sessioncount"), 1);  // the copy counts no launch
}

}  // namespace
}  // namespace kovalane
