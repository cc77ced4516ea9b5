/*
 * Injects key and controller axis states into the engine's input, runs frames, and checks what
 * reaches the sliders, the buttons and the run controller. An injected state has no effect until a
 * frame has run, so each test sets the input, advances the harness and then reads the result. A
 * key counts as held until the test releases it, so presses and releases come in pairs.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "game/assembly/levelManager.h"
#include "game/run/KeyboardDriving.h"
#include "game/train/DriveFixture.h"
#include "game/train/HornCheckScript.h"
#include "game/train/TrainBreakScript.h"
#include "game/train/TrainDirectionChangeController.h"

namespace kovalane::testing {
namespace {

// The keys act through the same controls as a finger: a scene with the
// throttle and junction sliders, brake, reverse and horn buttons.
class Keyboard : public ::testing::Test {
protected:
    // The controls are in the scene before the run controller brings in the keyboard, and one
    // frame passes before play begins. The timer is set running last, once the state is GamePlay.
    void SetUp() override {
        throttle = MakeSlider(h, "Accelerometer", 0, 1);
        junction = MakeSlider(h, "DirectionChangeSlider", -1, 1);
        junction->gameObject().AddComponent<TrainDirectionChangeController>();
        Make<TrainBreakScript>(h, "Brake");
        // Brake and reverse share one class and differ by this flag, so the tests also check that
        // a key for one does not set off the other.
        Make<TrainBreakScript>(h, "Reverse", [](TrainBreakScript& b) { b.isReverse = true; });
        horn = Make<HornCheckScript>(h, "Horn");
        timer = Make<GameTimerHandler>(h, "Timer");
        gm = MakeRunController(h);  // adds the keyboard to the scene
        h.Frames(1);
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        timer->isTimmerUpdate = true;
    }
    void Key(kv::Key key, bool down) { h.engine().input().InjectKey(key, down); }
    EngineHarness h;
    kv::Slider* throttle = nullptr;
    kv::Slider* junction = nullptr;
    HornCheckScript* horn = nullptr;
    GameTimerHandler* timer = nullptr;
    GamePlayManager* gm = nullptr;
};

TEST_F(Keyboard, TheRunControllerBringsTheKeyboardAlong) {
    EXPECT_NE(gm->GetComponent<KeyboardDriving>(), nullptr);
}

TEST_F(Keyboard, ThrottleKeysMoveTheThrottleSlider) {
    for (kv::Key up : {kv::Key::W, kv::Key::Up}) {
        // Starting from zero for each key keeps the second pass from adding to the first. One
        // second held gives 0.5, so full travel takes two seconds; the 0.02 leaves room for a
        // frame more or less.
        throttle->SetValue(0);
        Key(up, true);
        h.Seconds(1);
        Key(up, false);
        h.Frames(1);
        EXPECT_NEAR(throttle->value, 0.5f, 0.02f);
        EXPECT_NEAR(gm->f_DiffInSpeed, throttle->value, 1e-6);
    }
    Key(kv::Key::S, true);
    // Two seconds down are worth 1.0 from a slider at 0.5, so it reaches its lower end early and
    // must stop there at exactly 0.
    h.Seconds(2);
    Key(kv::Key::S, false);
    EXPECT_EQ(throttle->value, 0.f);
}

TEST_F(Keyboard, SpaceHoldsTheBrakeAndHHoldsTheHorn) {
    Key(kv::Key::Space, true);
    Key(kv::Key::H, true);
    h.Frames(3);
    EXPECT_TRUE(gm->mb_IsBreak);
    EXPECT_TRUE(horn->isHornClick);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);  // the brake, never the reverse
    Key(kv::Key::Space, false);
    Key(kv::Key::H, false);
    h.Frames(2);
    EXPECT_FALSE(gm->mb_IsBreak);
    EXPECT_FALSE(horn->isHornClick);
}

TEST_F(Keyboard, RPressesTheReverseButton) {
    Key(kv::Key::R, true);
    h.Frames(1);
    EXPECT_EQ(LevelEnabler::TrainDirection, -1);
    Key(kv::Key::R, false);
    h.Frames(1);
    // The reverse button is a brake script too, so letting go of it must not leave the brake on.
    EXPECT_FALSE(gm->mb_IsBreak);
}

TEST_F(Keyboard, JunctionKeysHoldTheSliderOverAndLetItSpringBack) {
    levelManager::LevelMode = true;
    kv::GameObject* points = h.Make("Junction");
    kv::GameObject* arrow = h.Make("Arrow", points);
    gm->PathChanger_obj = points;
    // The junction asks for the left branch, so the three right keys can move the slider without
    // throwing it. The arrow is therefore still showing after the loop, and goes once A holds the
    // slider to the left.
    gm->ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Left);
    for (kv::Key right : {kv::Key::D, kv::Key::Right, kv::Key::E}) {
        Key(right, true);
        h.Frames(1);
        EXPECT_EQ(junction->value, 1.f);
        Key(right, false);
        h.Frames(2);
        EXPECT_EQ(junction->value, 0.f);
    }
    EXPECT_TRUE(arrow->activeSelf());  // the zone asked for the left branch
    Key(kv::Key::A, true);
    h.Frames(2);
    EXPECT_FALSE(arrow->activeSelf());
    Key(kv::Key::A, false);
    h.Frames(2);
    EXPECT_EQ(junction->value, 0.f);
}

TEST_F(Keyboard, AControllersTriggersWorkTheThrottleAndTheBrake) {
    kv::InputState& input = h.engine().input();
    input.SetAxis("throttle", 0.8f);
    h.Frames(2);
    EXPECT_FLOAT_EQ(throttle->value, 0.8f);
    EXPECT_FLOAT_EQ(gm->f_DiffInSpeed, 0.8f);
    // The axis is not set again after 0.8, so the slider keeping 0.3 shows that a trigger which
    // does not move leaves the finger's value alone.
    throttle->SetValue(0.3f);  // a finger on the slider while the trigger rests
    h.Frames(2);
    EXPECT_FLOAT_EQ(throttle->value, 0.3f);
    input.SetAxis("brake", 0.9f);
    h.Frames(1);
    EXPECT_TRUE(gm->mb_IsBreak);
    input.SetAxis("brake", 0.4f);  // still held past the slack
    h.Frames(1);
    EXPECT_TRUE(gm->mb_IsBreak);
    input.SetAxis("brake", 0.f);
    h.Frames(1);
    EXPECT_FALSE(gm->mb_IsBreak);
}

TEST_F(Keyboard, CCyclesTheView) {
    Key(kv::Key::C, true);
    h.Frames(1);
    Key(kv::Key::C, false);
    h.Frames(1);
    // Read after the release as well, so one press has to mean one step: a key that acted again on
    // release would have moved past DriverView.
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
}

}  // namespace
}  // namespace kovalane::testing
