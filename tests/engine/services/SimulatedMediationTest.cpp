// The simulated advertising service on its own, and inside a running engine
// where a shown advert must hold the game still.

#include <gtest/gtest.h>

#include "engine/services/internal/SimulatedMediation.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawList.h"
#include "support/EngineHarness.h"

namespace kv {
namespace {

// The three durations differ, so a test that passes one of them can tell which it was.
ServicesConfig Quick() {
    ServicesConfig c;
    c.interstitialLoadSeconds = 0.5;
    c.interstitialSeconds = 2;
    c.rewardedSeconds = 3;
    return c;
}

// Steps at sixty a second. Adding 0.5 before the cast rounds to the nearest step, so a product
// that lands just under a whole number does not lose one; 0.4 seconds gives 24 steps.
void Advance(SimulatedMediation& ads, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) ads.Step(1.0 / 60);
}

TEST(SimulatedMediation, AnInterstitialIsReadyOnlyAfterItsLoadDelay) {
    SimulatedMediation ads(Quick());
    EXPECT_FALSE(ads.ShowInterstitial());  // nothing loaded yet
    ads.LoadInterstitial();
    Advance(ads, 0.4);
    EXPECT_FALSE(ads.IsInterstitialReady());
    // Brings the total to 0.6 seconds, past the 0.5 second load delay that 0.4 fell short of.
    Advance(ads, 0.2);
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.ShowInterstitial());
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsInterstitialReady());  // used up: the next needs a new load
    EXPECT_FALSE(ads.Close());                // not closable in its first second
    // Past the first second but well inside the two the interstitial lasts, so it is Close that
    // ends it.
    Advance(ads, 1.1);
    EXPECT_TRUE(ads.Close());
    EXPECT_FALSE(ads.IsShowing());
}

TEST(SimulatedMediation, OnlyAVideoWatchedToTheEndPaysAndOnlyOnce) {
    SimulatedMediation ads(Quick());
    std::vector<std::string> rewards;
    ads.SetRewardListener([&](const std::string& placement) { rewards.push_back(placement); });
    ASSERT_TRUE(ads.ShowRewardedVideo("coins"));
    EXPECT_FALSE(ads.ShowRewardedVideo("again"));  // one at a time
    Advance(ads, 2);
    EXPECT_TRUE(ads.Close());  // closed early
    // Longer than what was left of the video: closing has to drop the reward, not merely postpone
    // it.
    Advance(ads, 5);
    EXPECT_TRUE(rewards.empty());
    ASSERT_TRUE(ads.ShowRewardedVideo("coins"));
    Advance(ads, 3.1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], "coins");
    Advance(ads, 5);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_FALSE(ads.IsShowing());  // the card went away by itself
}

TEST(SimulatedMediation, SwitchedOffAdvertsAreNeverThere) {
    SimulatedMediation ads(Quick());
    ads.SetInterstitialsEnabled(false);
    ads.SetRewardedAvailable(false);
    ads.LoadInterstitial();
    // Ten times the load delay, so the advert is missing because it is switched off and not
    // because it is still loading.
    Advance(ads, 5);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.ShowInterstitial());
    EXPECT_FALSE(ads.ShowRewardedVideo("x"));
    EXPECT_FALSE(ads.IsShowing());
}

TEST(SimulatedMediation, TheCloseButtonTakesAFingerAndNothingBelowDoes) {
    SimulatedMediation ads(Quick());
    ads.ShowRewardedVideo("x");
    UiDrawList list;
    ads.DrawCard(list, 1280, 800);
    ASSERT_FALSE(list.commands.empty());
    // The button is found by its shape. The pointer stays valid because the list is not changed
    // after drawing.
    const UiDrawCommand* close = nullptr;
    for (const UiDrawCommand& c : list.commands)
        if (c.shape == UiShape::Circle) close = &c;
    ASSERT_NE(close, nullptr);
    // This point misses the button. True means the advert took the event, so it goes no further.
    EXPECT_TRUE(ads.HandlePointer({0, PointerPhase::Ended, {10, 10}}, 1280, 800));  // swallowed
    EXPECT_TRUE(ads.IsShowing());
    // The rectangle keeps its width in z and its height in w.
    const Vec2 centre(close->rect.x + close->rect.z / 2, close->rect.y + close->rect.w / 2);
    ads.HandlePointer({0, PointerPhase::Ended, centre}, 1280, 800);
    EXPECT_FALSE(ads.IsShowing());
}

TEST(SimulatedMediation, AShownAdvertHoldsTheGameStill) {
    testing::EngineHarness h;
    SimulatedMediation& ads = h.engine().adverts();
    h.Frames(10);
    const double before = Time::time();
    ASSERT_TRUE(ads.ShowRewardedVideo("continue"));
    // Game time stands still while the advert's own time runs on. The 2 and 4 seconds use up
    // exactly the video and the lingering card, so the reward is already sent while the card still
    // shows, and a single further frame removes it.
    h.Seconds(2);
    EXPECT_DOUBLE_EQ(Time::time(), before);
    h.Seconds(4);  // the default video is 5 seconds, then the card lingers a second
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_DOUBLE_EQ(Time::time(), before);
    EXPECT_EQ(ads.rewardsSent(), 1);
    h.Frames(1);
    EXPECT_FALSE(ads.IsShowing());
    // Read after the card has gone; the next six frames at sixty a second must add 0.1 seconds.
    const double resumed = Time::time();
    h.Frames(6);
    EXPECT_NEAR(Time::time(), resumed + 0.1, 1e-6);
}

}  // namespace
}  // namespace kv
