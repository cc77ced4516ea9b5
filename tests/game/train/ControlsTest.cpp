/*
 * Presses the brake and reverse buttons in a small built scene and checks what each press leaves
 * behind: brake flags and throttle on the run controller, the slider's value, and direction, level
 * and run state in statics. UseBreak is the finger going down and PostBreak the finger lifting, so
 * the order of the two matters in every sequence here. The fixture builds a new scene for each
 * test and runs one frame before play begins. The horn and the junction slider are checked at the
 * end in a scene of their own.
 */
#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/train/HornCheckScript.h"
#include "game/train/TrainBreakScript.h"
#include "game/train/TrainDirectionChangeController.h"

namespace kovalane::testing {
namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        // A top of 3 rather than 1 lets a test tell "opened to the slider's maximum" from "set to
        // one".
        throttle = MakeSlider(h, "Accelerometer", 0, 3);
        gm = MakeRunController(h);
        timer = Make<GameTimerHandler>(h, "Timer");
        // The reverse button first: the brake button must still be the Instance.
        reverse = Make<TrainBreakScript>(h, "Reverse", [](TrainBreakScript& b) {
            // Face 0 is shown while reversing and face 1 while going forward; two distinct colours
            // let a test read the direction off the image.
            b.isReverse = true;
            b.ReverseButtons[0].color = kv::Color(1, 0, 0, 1);
            b.ReverseButtons[1].color = kv::Color(0, 1, 0, 1);
        });
        reverse->gameObject().AddComponent<kv::Image>();
        indicator = h.Make("ReverseIndicator");
        // Hidden first, so that finding it active later can only come from a reverse press.
        indicator->SetActive(false);
        reverse->reverseIndication = indicator;
        brake = Make<TrainBreakScript>(h, "Brake");
        h.Frames(1);
        // Set after the first frame, so nothing that runs as the scene starts can overwrite the
        // play state, level or timer flag.
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        GlobalVariables::iCurrentLevel = 2;
        timer->isTimmerUpdate = true;
    }
    EngineHarness h;
    kv::Slider* throttle = nullptr;
    GamePlayManager* gm = nullptr;
    GameTimerHandler* timer = nullptr;
    TrainBreakScript* reverse = nullptr;
    TrainBreakScript* brake = nullptr;
    kv::GameObject* indicator = nullptr;
    // Taken as the fixture is constructed, before SetUp, so a log search from here also covers
    // lines written during set-up.
    std::size_t mark = kv::Log::TotalLines();
};

TEST_F(Controls, InstanceIsAlwaysTheBrakeButton) {
    EXPECT_EQ(TrainBreakScript::Instance(), brake);
    // Offering the reverse button must leave the Instance as it was.
    TrainBreakScript::SetInstance(reverse);
    EXPECT_EQ(TrainBreakScript::Instance(), brake);
    // Emergency stops go through Instance: they must brake, not flip direction.
    TrainBreakScript::Instance()->UseBreak();
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    EXPECT_TRUE(gm->mb_IsBreak);
}

TEST_F(Controls, TheBrakeHoldsWhileTheFingerIsDown) {
    throttle->SetValue(2);
    brake->UseBreak();
    EXPECT_TRUE(gm->mb_IsBreak);
    // The controller holds -1 for braking while the slider, whose minimum is 0, shows 0.
    EXPECT_EQ(gm->f_DiffInSpeed, -1.f);
    EXPECT_EQ(throttle->value, 0.f);
    brake->PostBreak();
    EXPECT_FALSE(gm->mb_IsBreak);
}

TEST_F(Controls, TheBrakeAnswersTheTutorialOnlyAtItsOwnStep) {
    // Level 1 refuses the brake at the Speed step, leaving the throttle at 2. At the Break step it
    // brakes, sets the throttle to 0 instead of -1 and moves on to Horn. Level 3 ignores the step
    // and brakes as usual.
    struct Case {
        int level;
        e_INSTRUCTION_STATE step;
        bool instruction;
        bool brakes;
        float throttleAfter;
        e_INSTRUCTION_STATE stepAfter;
    } cases[] = {
        {1, e_INSTRUCTION_STATE::Speed, true, false, 2, e_INSTRUCTION_STATE::Speed},
        {1, e_INSTRUCTION_STATE::Break, true, true, 0, e_INSTRUCTION_STATE::Horn},
        {3, e_INSTRUCTION_STATE::Speed, true, true, -1,
         e_INSTRUCTION_STATE::Speed},  // level 3: off
    };
    for (const Case& c : cases) {
        GlobalVariables::iCurrentLevel = c.level;
        GlobalVariables::mInsState = c.step;
        gm->IsInstructionAvlaiable = c.instruction;
        // The rows share one scene, so the flag and throttle are reset; otherwise row three would
        // find the brake already on from row two.
        gm->mb_IsBreak = false;
        gm->f_DiffInSpeed = 2;
        brake->UseBreak();
        EXPECT_EQ(gm->mb_IsBreak, c.brakes) << "level " << c.level;
        EXPECT_EQ(gm->f_DiffInSpeed, c.throttleAfter) << "level " << c.level;
        EXPECT_EQ(GlobalVariables::mInsState, c.stepAfter) << "level " << c.level;
    }
}

TEST_F(Controls, PressesOutsidePlayOrDuringACrashChangeNothing) {
    GlobalVariables::SetRunState(eGAME_STATE::Pause, "test set-up");
    brake->UseBreak();
    reverse->UseBreak();
    // Play resumes so that the crash flag alone has to stop the second pair of presses.
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    gm->levelCrashed = true;
    brake->UseBreak();
    reverse->UseBreak();
    // Two accepted reverse presses would cancel out in TrainDirection, but they would still show
    // up in this flag.
    EXPECT_FALSE(gm->mb_IsBreak);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
}

TEST_F(Controls, ReverseBrakesAndFlipsTheDirection) {
    reverse->UseBreak();
    EXPECT_EQ(LevelEnabler::TrainDirection, -1);
    EXPECT_TRUE(gm->mb_IsBreak);
    // Reversing opens the slider to its maximum even though the brake is on; the train is held
    // until the finger lifts.
    EXPECT_EQ(throttle->value, 3.f);
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_EQ(reverse->GetComponent<kv::Image>()->color, kv::Color(1, 0, 0, 1));
    EXPECT_TRUE(LogHasSince(mark, "train direction : -1"));
    reverse->PostBreak();
    EXPECT_FALSE(gm->mb_IsBreak);
}

TEST_F(Controls, SwitchingBackToForwardHoldsTheBrakeForHalfASecond) {
    reverse->UseBreak();
    reverse->PostBreak();
    reverse->UseBreak();  // forward again
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    EXPECT_TRUE(TrainBreakScript::waitForbreak);
    EXPECT_FLOAT_EQ(throttle->value, 0.1f);
    EXPECT_FALSE(indicator->activeSelf());
    // This release does not free the brake, because waitForbreak is still set. The checks at 0.3 s
    // and 0.6 s fall on either side of the half second.
    reverse->PostBreak();  // the finger lifts at once
    h.Seconds(0.3);
    EXPECT_TRUE(gm->mb_IsBreak);
    h.Seconds(0.3);
    EXPECT_FALSE(gm->mb_IsBreak);
    EXPECT_FALSE(TrainBreakScript::waitForbreak);
    EXPECT_EQ(throttle->value, 3.f);  // pickup opens the throttle
}

TEST_F(Controls, ReverseDoesNothingWhileTheTimerIsStopped) {
    timer->isTimmerUpdate = false;
    reverse->UseBreak();
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    EXPECT_FALSE(gm->mb_IsBreak);
    // The log line shows that the press reached the button and was turned down there.
    EXPECT_TRUE(LogHasSince(mark, "reverse dont work"));
}

TEST_F(Controls, TheOpponentBrakesThroughTheSameButton) {
    // The opponent has its own flag and its own throttle value, so its braking must leave the
    // player's flag alone.
    TrainBreakScript::Instance()->UseAIBreak();
    EXPECT_TRUE(gm->mb_IsAIBreak);
    EXPECT_FALSE(gm->mb_IsBreak);
    EXPECT_EQ(gm->f_DiffInSpeed_AI, -1.f);
    TrainBreakScript::Instance()->PostAIBreak();
    EXPECT_FALSE(gm->mb_IsAIBreak);
    EXPECT_TRUE(LogHasSince(mark, "--PostAIBreak.."));
}

TEST_F(Controls, TheSceneStartPutsTheTrainForwardWithTheForwardFace) {
    // Relies on the single frame run in SetUp; no button has been pressed yet.
    EXPECT_EQ(reverse->GetComponent<kv::Image>()->color, kv::Color(0, 1, 0, 1));
    EXPECT_FALSE(TrainBreakScript::waitForbreak);
}

TEST(HornAndJunction, TheHornHoldsAndTheJunctionSliderSpringsBack) {
    EngineHarness h;
    HornCheckScript* horn = Make<HornCheckScript>(h, "Horn");
    horn->HornDown();
    // Frames pass without a release, to show that the horn stays on until HornUp and not just for
    // the frame of the press.
    h.Frames(2);
    EXPECT_TRUE(horn->isHornClick);
    horn->HornUp();
    EXPECT_FALSE(horn->isHornClick);

    kv::Slider* junction = MakeSlider(h, "DirectionChangeSlider", -1, 1);
    auto* spring = junction->gameObject().AddComponent<TrainDirectionChangeController>();
    // Zero is the middle of this range, so the slider cannot land there by being clamped to an
    // end.
    junction->SetValue(-0.8f);
    spring->OnPointerUp({});
    EXPECT_EQ(junction->value, 0.f);
}

}  // namespace
}  // namespace kovalane::testing
