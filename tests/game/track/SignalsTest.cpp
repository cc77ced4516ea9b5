// Signal blocks through their states, their clearing volume, and the
// timer-driven signal post.

#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "game/track/AITrainSignalHandler.h"
#include "game/track/TrainSignalController.h"
#include "game/track/TrainSignalHandler.h"

namespace kovalane::track_testing {
namespace {

// Builds one signal block in code, drives it through red, cleared and reset by calling its
// handlers directly, and compares the result with a short text picture of lamps, glows and exit
// volume. The signal handler owns the aspect and switches the lamps; the clearing handler holds a
// pointer to it and passes on the arrival of a train. Only the passage of time goes through the
// harness, which steps frames for the glow and shutter timing. The timer-driven post has no
// clearing volume, so its test builds its own small scene instead of using SignalBlock.
struct SignalBlock {
    EngineHarness h;
    TrainSignalHandler* signal = nullptr;
    AITrainSignalHandler* clearing = nullptr;
    kv::GameObject* post = nullptr;
    kv::GameObject* red = nullptr;
    kv::GameObject* shutter = nullptr;
    kv::GameObject* green = nullptr;
    kv::GameObject* redGlow = nullptr;
    kv::GameObject* greenGlow = nullptr;
    kv::BoxCollider* exitBox = nullptr;
    kv::BoxCollider* alertBox = nullptr;

    // The order matters: the clearing object and its box must exist before the signal is made,
    // because the setup stores that box, and the clearing handler comes last because it needs the
    // finished signal. The single frame at the end runs before any test looks at the block.
    explicit SignalBlock(bool withShutter = true) {
        post = h.Make("SignalPost");
        red = h.Make("RedLamp", post);
        if (withShutter) shutter = h.Make("Shutter", red);
        green = h.Make("GreenLamp", post);
        redGlow = h.Make("RedGlow", post);
        greenGlow = h.Make("GreenGlow", post);
        exitBox = Trigger("ExitVolume");
        kv::GameObject* clearingObject = h.Make("ClearingVolume");
        clearingObject->AddComponent<kv::BoxCollider>()->isTrigger = true;
        signal = Make<TrainSignalHandler>(h, "AlertVolume", [&](TrainSignalHandler& s) {
            // Make runs this setup while the object is still inactive. The box has to be added
            // first, since the entry collider is looked up on the same object a few lines below.
            s.gameObject().AddComponent<kv::BoxCollider>()->isTrigger = true;
            s.mg_signalRed = red;
            s.mg_signalGreen = green;
            // The order is fixed: index 0 is the red glow and index 1 the green one.
            s.SignalEffect = {redGlow, greenGlow};
            s._trainAlertExitCollider = exitBox;
            s._trainAlertEntryCollider = s.GetComponent<kv::BoxCollider>();
            s.AISignalCollider = clearingObject->GetComponent<kv::BoxCollider>();
        });
        alertBox = signal->GetComponent<kv::BoxCollider>();
        clearing = clearingObject->AddComponent<AITrainSignalHandler>();
        clearing->_trainSignalHandler = signal;
        h.Frames(1);
    }
    kv::BoxCollider* Trigger(const char* name) {
        auto* b = h.Make(name)->AddComponent<kv::BoxCollider>();
        b->isTrigger = true;
        return b;
    }
    // Calls the clearing handler directly with a newly made train, so no physics contact is
    // needed. Only the other object is filled in; its tag decides the outcome.
    void Passes(const char* tag) {
        kv::GameObject* train = h.Make("Passing");
        train->setTag(tag);
        kv::TriggerEvent e;
        e.other = train;
        clearing->OnTriggerEnter(e);
    }
    // Lamps, glows and exit volume as one picture: "RG rg X" = red lamp, green
    // lamp, red glow, green glow, exit volume on.
    std::string Picture() const {
        std::string p;
        p += red->activeSelf() ? 'R' : '-';
        p += green->activeSelf() ? 'G' : '-';
        p += ' ';
        p += redGlow->activeSelf() ? 'r' : '-';
        p += greenGlow->activeSelf() ? 'g' : '-';
        p += ' ';
        // This one reads the collider's enabled flag, not the object's active state, because the
        // block opens by switching off the exit collider alone.
        p += exitBox->enabled() ? 'X' : '-';
        return p;
    }
};

TEST(Signals, ABlockGoesFromRedToGreenAndBackToUnlitOnReset) {
    SignalBlock b;
    EXPECT_EQ(b.Picture(), "R- -- X");  // the scene starts red, glows off
    EXPECT_EQ(b.signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);

    b.signal->_AITrainSignalReset();
    EXPECT_EQ(b.Picture(), "-- -- X");
    b.signal->SetSignalToRed();
    EXPECT_EQ(b.Picture(), "R- r- X");
    EXPECT_EQ(b.signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);

    b.Passes("Obstacle");
    EXPECT_EQ(b.signal->mCurrentSignal, e_TRAIN_SIGNAL::Green);
    EXPECT_EQ(b.Picture(), "RG -g -");  // the red lamp keeps its state
    EXPECT_FALSE(b.clearing->GetComponent<kv::BoxCollider>()->enabled());
    // 4.9 s and then 0.2 s more make 5.1 s, so the two checks sit on either side of the
    // five-second mark.
    b.h.Seconds(4.9);
    EXPECT_TRUE(b.greenGlow->activeSelf());
    b.h.Seconds(0.2);
    EXPECT_EQ(b.Picture(), "RG -- -");  // glows last five seconds

    // Nothing earlier in this test switches the alert box off, so it is done by hand to show that
    // the reset turns it back on.
    b.alertBox->setEnabled(false);
    b.signal->_AITrainSignalReset();
    EXPECT_EQ(b.Picture(), "-- -- X");
    EXPECT_EQ(b.signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);
    EXPECT_TRUE(b.alertBox->enabled());
    EXPECT_TRUE(b.clearing->GetComponent<kv::BoxCollider>()->enabled());
}

TEST(Signals, OnlyAComputerDrivenTrainClearsTheBlock) {
    SignalBlock b;
    b.signal->SetSignalToRed();
    b.Passes("TrainDriver");
    b.Passes("Untagged");
    // The aspect alone would not show that the events were ignored, so the exit and clearing boxes
    // are checked to be still on as well.
    EXPECT_EQ(b.signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);
    EXPECT_TRUE(b.exitBox->enabled());
    EXPECT_TRUE(b.clearing->GetComponent<kv::BoxCollider>()->enabled());
}

TEST(Signals, ClearedBeforeThePlayerArrivesTheRedAspectCostsNothing) {
    SignalBlock b;
    b.signal->_AITrainSignalReset();
    b.Passes("Obstacle");
    b.signal->SetSignalToRed();  // the player's engine reaches the alert volume afterwards
    EXPECT_EQ(b.signal->mCurrentSignal, e_TRAIN_SIGNAL::Red);
    // Turning red sets the aspect but leaves the exit collider off; in these tests it is the reset
    // that brings it back. A block cleared early therefore stays open.
    EXPECT_FALSE(b.exitBox->enabled());
}

TEST(Signals, TheRedShutterSwingsAwayAndStaysWithThePost) {
    SignalBlock b;
    b.signal->SetSignalToGreen();
    // The shutter starts as a child of the red lamp. Going green moves it to the post, which
    // leaves the lamp without children.
    EXPECT_EQ(b.shutter->parent(), b.post);
    EXPECT_TRUE(b.red->children().empty());
    b.h.Seconds(0.6);
    // The absolute value accepts a half turn reported as either 180 or -180.
    EXPECT_NEAR(std::fabs(b.shutter->transform().localEulerAngles().z), 180.f, 0.5f);

    SignalBlock plain(false);
    plain.signal->SetSignalToGreen();  // no shutter: lamps and glows only
    EXPECT_EQ(plain.Picture(), "RG -g -");
}

TEST(Signals, ATimerPostTurnsGreenStrictlyAfterItsTime) {
    EngineHarness h;
    kv::GameObject* indicator = h.Make("Indicator");
    kv::GameObject* redGlow = h.Make("RedGlow");
    kv::GameObject* greenGlow = h.Make("GreenGlow");
    auto* exitBox = h.Make("Exit")->AddComponent<kv::BoxCollider>();
    auto* post = Make<TrainSignalController>(h, "Post", [&](TrainSignalController& p) {
        p.mg_signalIndicator = indicator;
        p.SignalEffect = {redGlow, greenGlow};
        p._trainAlertExitCollider = exitBox;
        p.mCurrentSignal = e_TRAIN_SIGNAL::Yellow;
    });
    h.Frames(1);
    EXPECT_NEAR(indicator->transform().localEulerAngles().x, 45.f, 1e-3);
    EXPECT_FALSE(redGlow->activeSelf());
    EXPECT_FALSE(greenGlow->activeSelf());

    // The target is one frame at 60 per second. The first frame brings the timer to exactly 1/60,
    // which is not yet past the target; the second takes it beyond, and the post turns green.
    post->mf_TargetTime = 1.f / 60.f;
    post->mf_Timer = 0;
    post->SetSignaltoRed();
    EXPECT_EQ(post->mCurrentSignal, e_TRAIN_SIGNAL::Yellow);  // showing red leaves the aspect
    EXPECT_TRUE(redGlow->activeSelf());
    h.Frames(1);
    ASSERT_FLOAT_EQ(post->mf_Timer, post->mf_TargetTime);
    EXPECT_TRUE(post->mb_IsEnableUpdate);  // exactly at its time: still red
    EXPECT_TRUE(exitBox->enabled());
    h.Frames(1);
    EXPECT_EQ(post->mCurrentSignal, e_TRAIN_SIGNAL::Green);
    EXPECT_FALSE(post->mb_IsEnableUpdate);
    EXPECT_EQ(post->mf_Timer, 0.f);
    EXPECT_FALSE(exitBox->enabled());
    EXPECT_TRUE(greenGlow->activeSelf());
    EXPECT_FALSE(redGlow->activeSelf());
    h.Seconds(0.6);
    EXPECT_NEAR(indicator->transform().localEulerAngles().x, 90.f, 0.5f);
    // With the 0.6 s already run this makes 5.1 s since green, just past the life of the glow.
    h.Seconds(4.5);
    EXPECT_FALSE(greenGlow->activeSelf());
    h.Seconds(10);
    EXPECT_EQ(post->mCurrentSignal, e_TRAIN_SIGNAL::Green);  // it stays green
}

}  // namespace
}  // namespace kovalane::track_testing
