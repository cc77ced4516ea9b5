// The garage controller in the real garage scene: what each train shows,
// stepping through the stands, buying, the video rewards, and leaving.

#include <climits>

#include "engine/input/InputState.h"
#include "engine/scene/Reflection.h"
#include "engine/services/internal/SimulatedMediation.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalVariables.h"
#include "game/garage/SelectionTrainScript.h"
#include "game/rewards/AdManager.h"
#include "tests/game/garage/GarageFixture.h"

namespace kovalane::testing {
namespace {

// Drives the garage scene the way a player does and reads the results back from the interface, the
// stored profile and static game state. A test first writes coins and a TRAINS string through
// OpenGarage, then taps elements by path or calls the controller directly where a tap can't reach
// it. Video rewards are not played: the tests check which reward is pending, then make the payout
// call themselves. Tests that loop over whole garage visits call SetUp again for each case, so
// every visit begins with a new engine.
constexpr const char* kUi = "GarageUI";
const std::string kBuy = "GarageUI/BTN_BUY";
const std::string kPlay = "GarageUI/BTN_PLAY";
const std::string kLeft = "GarageUI/BTN_LEFT_ARROW";
const std::string kRight = "GarageUI/BTN_RIGHT_ARROW";
const std::string kLock = "GarageUI/PriceTag/TEX_LOCK";
const std::string kPrice = "GarageUI/PriceTag/TrainCost";
const std::string kCoins = "GarageUI/CoinPanel/Coins";
const std::string kUnlockFb = "GarageUI/BTN_UNLOCK_FB";

// Cards count from 0, with the same index as the stands and i_CurrentTrainSelected.
std::string Card(int i) {
    return "GarageUI/Cards/TrainInfo_" + std::to_string(i);
}

using TrainSelection = GarageFixture;

TEST_F(TrainSelection, OpensOnTrainZeroReadyToPlayWhateverWasChosenBefore) {
    // Set before the scene loads, so the 0 expected below can only come from opening the garage.
    GlobalVariables::i_CurrentTrainSelected = 4;
    OpenGarage(1200);
    h().Seconds(0.2);  // past the lock badge's beat
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0);
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::TrainSelection);
    EXPECT_TRUE(Active(kUi));
    EXPECT_EQ(TextOf(kPrice), "Select");
    EXPECT_TRUE(Active(kPlay));
    // ImageShown is false when the image is disabled even if its object stays active, so the
    // button may be hidden either way.
    EXPECT_FALSE(ImageShown(kBuy));
    EXPECT_FALSE(Active(kLock));
    EXPECT_FALSE(Active(kLeft));
    EXPECT_TRUE(Active(kRight));
    EXPECT_EQ(TextOf(kCoins), "1200");
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Active(Card(i)), i == 0) << "card " << i;
    EXPECT_GE(GarageAdvertSeam::bannerRequests, 1);
}

TEST_F(TrainSelection, ArrowsWalkTheRowAndStopAtBothEnds) {
    OpenGarage();
    struct Step {
        const std::string* arrow;
        int train;
        bool left, right;
    } steps[] = {
        {&kRight, 1, true, true}, {&kRight, 2, true, true}, {&kRight, 3, true, true},
        {&kRight, 4, true, true}, {&kRight, 5, true, true}, {&kRight, 6, true, false},
        {&kLeft, 5, true, true},  {&kLeft, 4, true, true},  {&kLeft, 3, true, true},
        {&kLeft, 2, true, true},  {&kLeft, 1, true, true},  {&kLeft, 0, false, true},
    };
    // Click waits 0.45 s, so each change has finished before the checks read it. The row goes from
    // 0 up to 6 and back; only at 6 is the right arrow hidden, and only at 0 the left one.
    for (const Step& s : steps) {
        Click(*s.arrow);
        EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, s.train) << *s.arrow;
        EXPECT_EQ(Active(kLeft), s.left) << "train " << s.train;
        EXPECT_EQ(Active(kRight), s.right) << "train " << s.train;
        EXPECT_TRUE(Active(Card(s.train))) << "train " << s.train;
    }
    // The arrows are hidden at the ends; a command that still arrives keeps the
    // train and redoes the change.
    garage().OnClickComplete("BTN_LEFT_ARROW");
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0);
    // Six direct calls lead from train 0 to train 6, and the seventh has nowhere left to go.
    // Calling the controller skips the hidden arrow and the click beat.
    for (int i = 0; i < 6; ++i) garage().OnClickComplete("BTN_RIGHT_ARROW");
    garage().OnClickComplete("BTN_RIGHT_ARROW");
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 6);
    EXPECT_TRUE(Active(Card(6)));
}

TEST_F(TrainSelection, TheShownStandMovesToTheFrontLayerAndTheOneLeftGoesBack) {
    OpenGarage();
    h().Frames(1);
    // Layer 15 is for the stand on show and 8 for one that is not. The check is on a child,
    // because the change has to reach the objects below the stand's root.
    EXPECT_EQ(Find("Stand_0/Train/Engine")->layer(), 15);
    Click(kRight);
    EXPECT_EQ(Find("Stand_1")->layer(), 15);
    EXPECT_EQ(Find("Stand_1/Train/Engine")->layer(), 15);
    EXPECT_EQ(Find("Stand_0/Train/Engine")->layer(), 8);
    Click(kLeft);
    // This child sits on another branch than the train, so moving only the train's objects would
    // fail here.
    EXPECT_EQ(Find("Stand_0/Turntable/Model")->layer(), 15);
    EXPECT_EQ(Find("Stand_1/Train/Engine")->layer(), 8);
}

TEST_F(TrainSelection, ALockedTrainShowsItsPriceAndTheLockBadgeAfterABeat) {
    OpenGarage();
    Click(kRight);
    Click(kRight);
    Click(kRight);
    ASSERT_EQ(GlobalVariables::i_CurrentTrainSelected, 3);
    EXPECT_EQ(TextOf(kPrice), "5000");
    EXPECT_TRUE(ImageShown(kBuy));
    EXPECT_TRUE(TextShown(kBuy + "/Label"));
    EXPECT_FALSE(Active(kPlay));
    EXPECT_TRUE(Active(kLock));
    EXPECT_FALSE(garage().isPlayBtnEnable);
    // Each change hides the badge first and brings it back 0.1 s later.
    garage().OnButtonClickForTrainChange();
    EXPECT_FALSE(Active(kLock));
    h().Seconds(0.15);
    EXPECT_TRUE(Active(kLock));
}

TEST_F(TrainSelection, BuyingWithEnoughCoinsMakesTheTrainPlayableAtOnce) {
    OpenGarage(6000);
    for (int i = 0; i < 3; ++i) Click(kRight);
    Click(kBuy);
    // Train 3 costs 5000, so 6000 leaves 1000. The stored total and the one GameManager holds in
    // memory have to agree, or the next save or redraw could bring back the old sum.
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 1000);
    EXPECT_EQ(GameManager::totalCoins, 1000);
    // The flags are separated by # and begin with train 0, so buying train 3 turns the fourth one
    // from 0 to 1.
    EXPECT_EQ(kv::Prefs::GetString("TRAINS"), "1#0#0#1#0#0#0");
    EXPECT_EQ(TextOf(kPrice), "Select");
    EXPECT_TRUE(Active(kPlay));
    EXPECT_FALSE(ImageShown(kBuy));
    EXPECT_FALSE(TextShown(kBuy + "/Label"));
    EXPECT_FALSE(Active(kLock));
    EXPECT_EQ(TextOf(kCoins), "1000");
}

TEST_F(TrainSelection, BuyingWithTooFewCoinsChangesNothing) {
    OpenGarage(4000);
    for (int i = 0; i < 3; ++i) Click(kRight);
    // With 4000 coins against a price of 5000 the purchase is refused, and neither the profile nor
    // the price tag may change.
    Click(kBuy);
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 4000);
    EXPECT_EQ(kv::Prefs::GetString("TRAINS"), "1#0#0#0#0#0#0");
    EXPECT_EQ(TextOf(kPrice), "5000");
    EXPECT_FALSE(Active(kPlay));
    // Only lines written after OpenGarage finished are searched, so a message from loading the
    // scene can't satisfy this.
    EXPECT_TRUE(LoggedSince("Sorry........."));
}

// Both taps of a quick double tap reach the controller after the click beat;
// the second used to pay again for the train the first had just bought.
TEST_F(TrainSelection, ADoubleTapOnBuyPaysOnce) {
    OpenGarage(20000);
    for (int i = 0; i < 2; ++i) Click(kRight);
    std::string why;
    // The taps go straight to the interface system because the fixture's Click would wait until
    // the first purchase was complete, and then there would be no double tap.
    ASSERT_TRUE(h().engine().ui().Click(*Find(kBuy), &why)) << why;
    ASSERT_TRUE(h().engine().ui().Click(*Find(kBuy), &why)) << why;
    h().Seconds(0.3);
    // One payment of 3500 leaves 16500; a second one would leave 13000.
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 20000 - 3500);
    EXPECT_EQ(kv::Prefs::GetString("TRAINS"), "1#0#1#0#0#0#0");
    // A buy command for a train already owned must cost nothing, even long after the tap that
    // bought it.
    garage().OnClickComplete("BTN_BUY_Train");
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 20000 - 3500);
}

TEST_F(TrainSelection, TheFreeTrainVideoIsOfferedOnlyOnTrainOneWhileItIsNotOwned) {
    struct Case {
        const char* trains;
        int train;
        bool offered;
    } cases[] = {
        {"1#0#0#0#0#0#0", 0, false},
        {"1#0#0#0#0#0#0", 1, true},
        {"1#0#0#0#0#0#0", 2, false},
        {"1#1#0#0#0#0#0", 1, false},
    };
    // The same train 1 appears with its flag at 0 and at 1: only the first is offered the video,
    // which shows that ownership decides and not just the position in the row.
    for (const Case& c : cases) {
        SetUp();
        OpenGarage(0, c.trains);
        for (int i = 0; i < c.train; ++i) Click(kRight);
        EXPECT_EQ(Active(kUnlockFb), c.offered) << c.trains << " train " << c.train;
    }
}

TEST_F(TrainSelection, TheFreeTrainRewardUnlocksTheShownTrain) {
    OpenGarage(300);
    Click(kRight);
    Click(kUnlockFb);
    EXPECT_EQ(GarageAdvertSeam::rewardedRequests, 1);
    EXPECT_EQ(GarageAdvertSeam::pendingReward, 5);
    // Takes the place of the finished video. It pays for the train on show, here train 1, so the
    // second flag changes, and it clears the pending reward so that the same video can't pay
    // again.
    garage().LateUpgrade();
    EXPECT_EQ(GarageAdvertSeam::pendingReward, 0);
    EXPECT_EQ(kv::Prefs::GetString("TRAINS"), "1#1#0#0#0#0#0");
    // The train is a gift: the 300 coins stay as they were.
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 300);
    EXPECT_EQ(kv::Prefs::GetInt("unlockTrain"), 10);
    EXPECT_FALSE(Active(kUnlockFb));
    EXPECT_TRUE(Active(kPlay));
}

TEST_F(TrainSelection, TheFreeCoinsRewardAddsTwentyFiveHundredAndNeverWraps) {
    struct Case {
        int before, after;
    } cases[] = {{0, 2500}, {1234, 3734}, {INT_MAX - 100, INT_MAX}};
    // The last case starts 100 below INT_MAX, where adding 2500 would overflow a signed int, so
    // the total has to stop at INT_MAX. The middle one is plain addition: 1234 + 2500 = 3734.
    for (const Case& c : cases) {
        SetUp();
        OpenGarage(c.before);
        Click("GarageUI/BTN_FREE_CASH");
        // The pending number tells the rewards apart: 4 is the coins, 5 the free train.
        EXPECT_EQ(GarageAdvertSeam::pendingReward, 4);
        garage().addcoins();
        EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), c.after) << c.before;
        EXPECT_EQ(GameManager::totalCoins, c.after) << c.before;
        EXPECT_EQ(GarageAdvertSeam::pendingReward, 0);
        EXPECT_EQ(TextOf(kCoins), std::to_string(c.after));
    }
}

// Through the advert owner, as a finished video pays: once, and only what
// the garage asked for.
TEST_F(TrainSelection, TheAdvertOwnerPaysTheGaragesVideosOnceEach) {
    // The launch scene brings the one advert owner; a test without it makes one.
    AdManager* ads = AdManager::Instance();
    if (!ads) ads = h().Make("AdManager")->AddComponent<AdManager>();
    // The payouts are driven by hand below; no video card may hold the garage still.
    h().engine().adverts().SetRewardedAvailable(false);
    OpenGarage(100);
    // Opening the garage must leave the same advert owner in place, since the pointer taken above
    // is used for the rest of the test.
    ASSERT_EQ(AdManager::Instance(), ads);
    Click("GarageUI/BTN_FREE_CASH");
    EXPECT_EQ(ads->rewardnum, 4);
    ads->OnRewardedEarned();
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 2600);
    EXPECT_EQ(ads->rewardnum, 0);
    // rewardnum is back at 0 by now, so a second report of the same video finds nothing to pay and
    // the total stays at 2600.
    ads->OnRewardedEarned();
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 2600);

    Click(kRight);
    Click(kUnlockFb);
    EXPECT_EQ(ads->rewardnum, 5);
    // The same call now pays out the train and no coins, because rewardnum holds 5 instead of 4.
    ads->OnRewardedEarned();
    EXPECT_EQ(ads->rewardnum, 0);
    EXPECT_EQ(kv::Prefs::GetString("TRAINS"), "1#1#0#0#0#0#0");
    EXPECT_EQ(kv::Prefs::GetInt("totalCoins"), 2600);
}

TEST_F(TrainSelection, WatchToUnlockCountsDownOnceForAllTrainsAndUnlocksAtZero) {
    OpenGarage();
    for (int i = 0; i < 5; ++i) Click(kRight);
    const std::string label = "GarageUI/BTN_VideoUnlock/Label";
    EXPECT_EQ(TextOf(label), "Watch 5 video's to unlock");
    // The label is kept up to date although its button is hidden, so its text can be read without
    // the button being on show.
    EXPECT_FALSE(Active("GarageUI/BTN_VideoUnlock"));
    // Each watched video lowers the count by one and returns what is left as text.
    EXPECT_EQ(garage().watchSuccess(), "4");
    EXPECT_EQ(TextOf(label), "Watch 4 video's to unlock");
    // videosWatched holds the videos still to go, not those already seen. Setting it to 1 makes
    // the next one the last: the count reaches 0 and the train on show, number 5, gets its flag.
    kv::Prefs::SetInt("videosWatched", 1);
    EXPECT_EQ(garage().watchSuccess(), "0");
    EXPECT_EQ(kv::Prefs::GetString("TRAINS"), "1#0#0#0#0#1#0");
    EXPECT_TRUE(Active(kPlay));
    garage().WatchVideo(2);
    EXPECT_EQ(TrainSelectionHandler::selectedVideoType, 2);
}

TEST_F(TrainSelection, DragsAreRefusedForASecondAfterEachTrainChange) {
    OpenGarage();
    h().Seconds(1.1);
    EXPECT_TRUE(garage().mb_IsCameraRotationEnable);
    Click(kRight);  // the change comes a quarter second into the click
    EXPECT_FALSE(garage().mb_IsCameraRotationEnable);
    // The click took 0.45 s and the change came 0.25 s into it, so 0.2 s of the second have
    // passed. This wait brings it to 0.8 s, still refused, and the next one to 1.1 s, when drags
    // work again.
    h().Seconds(0.6);
    EXPECT_FALSE(garage().mb_IsCameraRotationEnable);
    h().Seconds(0.3);
    EXPECT_TRUE(garage().mb_IsCameraRotationEnable);
}

TEST_F(TrainSelection, NeighboursOfTheShownStandGetTheirViewBack) {
    OpenGarage();
    // The return type has to be written out as a reference. Left to deduction, the lambda would
    // return a copy, and the += lines below would move nothing.
    auto anchor = [&](int i) -> kv::Vec3& {
        return Find("Stand_" + std::to_string(i) + "/CameraAnchor")->transform().localPosition;
    };
    const kv::Vec3 rest = anchor(0);
    anchor(0) += kv::Vec3(1.5f, -1, 0);
    anchor(2) += kv::Vec3(1.5f, -1, 0);
    anchor(4) += kv::Vec3(1.5f, -1, 0);
    Click(kRight);  // train 1: stands 0 and 2 are reset, 4 keeps its nudge
    EXPECT_EQ(anchor(0), rest);
    // Stands 2 and 4 are compared with the start position their own script keeps, because only
    // stand 0's was saved here before the nudge.
    EXPECT_EQ(anchor(2), Find("Stand_2")->GetComponent<SelectionTrainScript>()->_startPos);
    EXPECT_NE(anchor(4), Find("Stand_4")->GetComponent<SelectionTrainScript>()->_startPos);
}

TEST_F(TrainSelection, AnInterstitialIsAskedForEveryTwentySecondsWhileTheGarageIsOpen) {
    // Asked for, not shown: a shown advert would hold the garage's clock still.
    h().engine().adverts().SetInterstitialsEnabled(false);
    OpenGarage();
    // Stops just short of the first twenty seconds. The steps after it end near 20.5 s and 60.5 s,
    // so the requests due at 20, 40 and 60 s give counts of 1 and then 3.
    h().Seconds(19.5);
    EXPECT_EQ(GarageAdvertSeam::interstitialRequests, 0);
    h().Seconds(1);
    EXPECT_EQ(GarageAdvertSeam::interstitialRequests, 1);
    h().Seconds(40);
    EXPECT_EQ(GarageAdvertSeam::interstitialRequests, 3);
}

// One visit that ends with Play: the profile it starts from, the scene that must be queued and how
// many interstitials must have been asked for.
struct PlayCase {
    const char* name;
    int tutorialComplete;
    int unlockedLevels;
    const char* expectedScene;
    int interstitials;
};

TEST_F(TrainSelection, PlayOpensTheLoadingSceneForTheTutorialFirstThenTheChosenMode) {
    const PlayCase cases[] = {
        {"first play ever", 0, 1, "TutorialMode", 0},
        {"later play", 1, 2, "Game_levels", 0},
        {"three levels open", 1, 3, "Game_levels", 1},
    };
    for (const PlayCase& c : cases) {
        SetUp();
        // This is the mode the player chose. The first case must ignore it in favour of the
        // tutorial, and the other two must pass it on.
        GlobalVariables::loadScene = "Game_levels";
        kv::Prefs::SetInt("TutorialComplete", c.tutorialComplete);
        kv::Prefs::SetInt("UnloackedLevelsCount", c.unlockedLevels);
        OpenGarage();
        // Right and then left ends on train 0 again, which is owned, so the Play button is there
        // to be tapped.
        Click(kRight);
        Click(kLeft);
        Click(kPlay);
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, c.expectedScene) << c.name;
        // Holds in every case: the first play writes the 1 itself on the way out, and the later
        // ones started with it.
        EXPECT_EQ(kv::Prefs::GetInt("TutorialComplete"), 1) << c.name;
        EXPECT_EQ(GarageAdvertSeam::interstitialRequests, c.interstitials) << c.name;
        EXPECT_TRUE(LoggedSince("leaving for 'LoadingPage'")) << c.name;
    }
}

// The first press stores that the tutorial is under way; a second press in
// the same beat used to read that and send the player past the tutorial.
TEST_F(TrainSelection, ADoubleTapOnPlayOnTheFirstRunStillLeadsToTheTutorial) {
    // Any value other than the tutorial's scene will do: if the second press skipped the tutorial,
    // this name would turn up in the last check.
    GlobalVariables::loadScene = "FreeMode-Unlimited";
    OpenGarage();
    std::string why;
    ASSERT_TRUE(h().engine().ui().Click(*Find(kPlay), &why)) << why;
    h().Frames(3);
    ASSERT_TRUE(h().engine().ui().Click(*Find(kPlay), &why)) << why;
    h().Seconds(0.5);
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "TutorialMode");
}

TEST_F(TrainSelection, PlayRefusesATrainThePlayerDoesNotOwn) {
    OpenGarage();
    Click(kRight);
    // Sent straight to the controller because Play is not shown on a locked train. The refusal has
    // to come from the command itself, not just from the hidden button.
    garage().OnClickComplete("BTN_PLAY");
    h().Frames(2);
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "GameUI");
    EXPECT_EQ(kv::Prefs::GetInt("TutorialComplete"), 0);
    EXPECT_EQ(kv::Scenes::ActiveName(), "TrainSelectionPage");
}

// Stands in for the career track builder's level-mode flag when the game
// does not have that builder yet; the garage reads it by name either way.
struct StandInLevelManager {
    static bool LevelMode;
};
bool StandInLevelManager::LevelMode = false;

void SetLevelMode(bool on) {
    kv::TypeRegistry& registry = kv::TypeRegistry::Get();
    if (!registry.Find("levelManager"))
        kv::RegisterType<StandInLevelManager>(
            "levelManager", [](kv::TypeBuilder<StandInLevelManager>& t) {
                t.StaticField("LevelMode", &StandInLevelManager::LevelMode);
            });
    const kv::FieldInfo* f = registry.Find("levelManager")->FindStaticField("LevelMode");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(kv::WriteField(*f, nullptr, kv::Value(on), nullptr, nullptr));
}

TEST_F(TrainSelection, BackOpensTheMenuOnThePageOfTheChosenMode) {
    struct Case {
        const char* name;
        bool levelMode, race;
        int page;
    } cases[] = {
        {"endless", false, false, 3},
        {"race", false, true, 4},
        {"career", true, false, 5},
        {"career wins over race", true, true, 5},
    };
    // Career is looked at before race, so with both flags set the menu opens on page 5, not 4.
    // With neither set it is page 3.
    for (const Case& c : cases) {
        SetUp();
        SetLevelMode(c.levelMode);
        GlobalVariables::isMultiPlayerMode = c.race;
        OpenGarage();
        Click("GarageUI/BTN_BACK");
        EXPECT_EQ(GlobalVariables::iMenuEnableIndex, c.page) << c.name;
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "GameUI") << c.name;
        EXPECT_EQ(GarageAdvertSeam::interstitialRequests, 1) << c.name;
        EXPECT_TRUE(LoggedSince("leaving for 'GameUI'")) << c.name;
    }
    // The flag is static and outlives the engine, so it is cleared here or later tests in the same
    // process would start in career mode.
    SetLevelMode(false);
}

TEST_F(TrainSelection, EscapeIsTheBackButton) {
    GlobalVariables::isMultiPlayerMode = true;
    OpenGarage();
    // The key is held down for one whole frame before its release, so the frame's input update
    // gets to see the press.
    h().engine().input().InjectKey(kv::Key::Escape, true);
    h().Frames(1);
    h().engine().input().InjectKey(kv::Key::Escape, false);
    h().Seconds(0.3);
    EXPECT_EQ(GlobalVariables::iMenuEnableIndex, 4);
    EXPECT_TRUE(LoggedSince("leaving for 'GameUI'"));
}

TEST_F(TrainSelection, EveryTouchTargetIsAtLeast64ReferencePixels) {
    OpenGarage();
    int checked = 0;
    for (kv::Button* b : h().world().FindObjectsOfType<kv::Button>(true)) {
        // Hidden buttons count too: each is shown on some train.
        const kv::RectTransform* rt = b->GetComponent<kv::RectTransform>();
        ASSERT_NE(rt, nullptr) << b->gameObject().Path();
        // Only when both anchors coincide is sizeDelta the element's real size. With stretched
        // anchors it would be a difference from the parent's size, and the 64 pixel checks would
        // mean nothing.
        ASSERT_EQ(rt->anchorMin, rt->anchorMax) << b->gameObject().Path();
        EXPECT_GE(rt->sizeDelta.x, 64) << b->gameObject().Path();
        EXPECT_GE(rt->sizeDelta.y, 64) << b->gameObject().Path();
        ++checked;
    }
    // Without a minimum count, a scene in which no buttons were found would pass.
    EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace kovalane::testing
