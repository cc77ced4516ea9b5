// The tutorial's instruction panel: text, hand and OK button per step.

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/train/DriveFixture.h"
#include "game/tutorial/InstructionHandler.h"

namespace kovalane::testing {
namespace {

// Each Overlay hands this folder to its harness, so the fixture content has to exist below
// KV_TESTS_DIR before a test here can run.
const std::string kContent = std::string(KV_TESTS_DIR) + "/game/run/fixtures/content";

// The overlay as the scenes lay it out: panel with text and OK button, a
// dimming overlay, and the hand carrying the handler.
struct Overlay {
    // The hand stays inactive while its components and fields are filled in and is switched on
    // last, so the handler comes up with its positions and colours already set. Panel, text and
    // button are never handed to it, which is why they must exist under these exact names before
    // that last call.
    Overlay() {
        panel = h.Make("InsBG");
        panel->AddComponent<kv::Image>();
        text = Make<kv::Text>(h, "InstructionText", {}, panel);
        ok = h.Make("InsOkButton", panel);
        ok->AddComponent<kv::Image>();
        dim = h.Make("Dim");
        auto* dimImage = dim->AddComponent<kv::Image>();
        kv::GameObject* hand = h.Make("Hand");
        hand->SetActive(false);
        rect = hand->AddComponent<kv::RectTransform>();
        // The swipe test builds on this width: two hands of 90 make the 180 it expects in
        // movePos.x.
        rect->sizeDelta = kv::Vec2(90, 90);
        hand->AddComponent<kv::Image>();
        handler = hand->AddComponent<InstructionHandler>();
        handler->_transpTexture = dimImage;
        handler->BreakPos = kv::Vec3(-150, 95, 0);
        handler->CameraPos = kv::Vec3(-240, -615, 0);
        handler->NoInstructionPos = kv::Vec3(-4000, -4000, 0);
        // Red marks entry 1 of the hand pictures, so a test can tell from the image's colour that
        // this entry is in use.
        handler->_handTexture[1].color = kv::Color(1, 0, 0, 1);
        hand->SetActive(true);
    }
    // ChangeInstructionState takes no argument and reads the step from the global. Whatever else a
    // step depends on, such as the sub-state, the trigger or the run state, has to be set before
    // this call.
    void Present(e_INSTRUCTION_STATE step) {
        GlobalVariables::mInsState = step;
        handler->ChangeInstructionState();
    }
    // Needs both the panel and the dimming overlay to be on. The OK button is left out because it
    // differs from step to step and is checked on its own.
    bool PanelUp() const { return panel->activeSelf() && dim->activeSelf(); }

    // The harness comes first so that it exists when the constructor body starts making objects
    // with it. The pointers below are plain references into its scene and are never deleted here.
    EngineHarness h{kContent};
    kv::GameObject* panel = nullptr;
    kv::GameObject* ok = nullptr;
    kv::GameObject* dim = nullptr;
    kv::Text* text = nullptr;
    kv::RectTransform* rect = nullptr;
    InstructionHandler* handler = nullptr;
};

TEST(InstructionPanel, FindsItsPartsByName) {
    Overlay o;
    EXPECT_EQ(InstructionHandler::Instance(), o.handler);
    EXPECT_EQ(o.handler->_insText.get(), o.text);
    EXPECT_EQ(&o.handler->_insTexture->gameObject(), o.panel);
    EXPECT_EQ(&o.handler->_insOkButton->gameObject(), o.ok);
    EXPECT_EQ(o.handler->_rectTransform.get(), o.rect);
}

// The run state belongs to the row because the step alone does not decide the OK button: Break
// hides it in GamePlay and shows it in Instruction. The anchor is one corner, expected as both
// anchorMin and anchorMax.
struct StepRow {
    e_INSTRUCTION_STATE step;
    eGAME_STATE state;
    const char* text;
    bool okShown;
    kv::Vec2 anchor;
};

TEST(InstructionPanel, EachStepSaysItsLineAndShowsOkOnlyWhereOkFinishesIt) {
    using S = e_INSTRUCTION_STATE;
    const StepRow rows[] = {
        {S::Accelration,
         eGAME_STATE::GamePlay,
         "Drag this slider up to accelerate the train.",
         false,
         {1, 0}},
        {S::Break,
         eGAME_STATE::GamePlay,
         "Touch and hold this button to stop the train.",
         false,
         {1, 0}},
        // The station's hint volume shows the brake lesson over a stopped game: OK ends it.
        {S::Break,
         eGAME_STATE::Instruction,
         "Touch and hold this button to stop the train.",
         true,
         {1, 0}},
        {S::CameraButton,
         eGAME_STATE::GamePlay,
         "Tap again to change the camera view.",
         false,
         {1, 1}},
        {S::Horn,
         eGAME_STATE::GamePlay,
         "Use this to blow the Horn at\nthe crossing and  earn 250 Coins.",
         true,
         {0, 0}},
        {S::Speed,
         eGAME_STATE::GamePlay,
         "Monitor the speed of the train and stay\nwithin the speed limit.",
         true,
         {0, 1}},
        {S::XpPoints, eGAME_STATE::GamePlay, "You can check distance Traveled here.", true, {0, 1}},
        {S::TimeForLevels,
         eGAME_STATE::GamePlay,
         "Reach the Station in time and get 500 Coins.",
         true,
         {0, 1}},
        {S::SpeedLimit,
         eGAME_STATE::GamePlay,
         "Watch out for the speed limit and drive \n responsibly.",
         true,
         {1, 0}},
        {S::Signals,
         eGAME_STATE::Instruction,
         "Watch out signals carefully and apply break to \n avoid crashing with other trains",
         true,
         {1, 0}},
        {S::Reverse, eGAME_STATE::GamePlay, "Use this button to Forward/Reverse", true, {1, 0}},
    };
    // A new Overlay per row keeps the panel, text and anchor of one step from leaking into the
    // next. The globals live outside it, so they are set again for each row.
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.text);
        Overlay o;
        // Rows that expect (1, 0) would pass even if the anchor were never touched; the rows with
        // another corner, such as Horn at (0, 0), prove that the handler moves it.
        o.rect->anchorMin = o.rect->anchorMax = kv::Vec2(1, 0);  // where the scenes start it
        // This matters to the CameraButton row, where it selects the "Tap again" line instead of
        // the opening one.
        GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraDriverMode;
        GlobalVariables::SetRunState(row.state, "test set-up");
        o.Present(row.step);
        EXPECT_EQ(o.text->text, row.text);
        EXPECT_TRUE(o.PanelUp());
        EXPECT_EQ(o.ok->activeSelf(), row.okShown);
        EXPECT_EQ(o.rect->anchorMin, row.anchor);
        EXPECT_EQ(o.rect->anchorMax, row.anchor);
    }
}

TEST(InstructionPanel, TheCameraLessonOpensWithTheFreeViewLine) {
    Overlay o;
    // The same step has two texts and the sub-state picks between them, so it must be set before
    // Present reads it.
    GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
    o.Present(e_INSTRUCTION_STATE::CameraButton);
    EXPECT_EQ(o.text->text,
              "Tap this icon to change the Camera View.\n Touch and drag to change the angle.");
    // The position is the x and y of CameraPos; its z has no place in a Vec2.
    EXPECT_EQ(o.rect->anchoredPosition, kv::Vec2(-240, -615));
}

TEST(InstructionPanel, TheSpeedLimitShowsTheVolumeLineOnlyWhenTheSpeedVolumeRaisedIt) {
    Overlay o;
    GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::SpeedTrigger;
    o.Present(e_INSTRUCTION_STATE::SpeedLimit);
    EXPECT_EQ(o.text->text, "Keep an eye on the speed always!");
    // The step stays the same and just the trigger changes, so the second text shows that the line
    // is chosen anew on each call.
    GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::HornTrigger;
    o.Present(e_INSTRUCTION_STATE::SpeedLimit);
    EXPECT_EQ(o.text->text, "Watch out for the speed limit and drive \n responsibly.");
}

TEST(InstructionPanel, NoInstructionEmptiesTheLineHidesThePanelAndParksTheHand) {
    Overlay o;
    // A step is presented first so that there is a text, a visible panel and a running animation
    // to clear away.
    o.Present(e_INSTRUCTION_STATE::Horn);
    o.Present(e_INSTRUCTION_STATE::NoInstruction);
    EXPECT_EQ(o.text->text, "");
    EXPECT_FALSE(o.panel->activeSelf());
    EXPECT_FALSE(o.ok->activeSelf());
    EXPECT_FALSE(o.dim->activeSelf());
    EXPECT_EQ(o.rect->anchoredPosition, kv::Vec2(-4000, -4000));
    // Parking the hand off screen is not enough: its animation must be stopped as well, or it
    // would keep changing the scale of a hand nobody sees.
    EXPECT_EQ(kv::Tween::Count(&o.handler->gameObject()), 0);
}

TEST(InstructionPanel, PresentingAStepAgainRestartsItsAnimationFromFullSize) {
    Overlay o;
    kv::GameObject& hand = o.handler->gameObject();
    o.Present(e_INSTRUCTION_STATE::Break);
    EXPECT_EQ(kv::Tween::Count(&hand), 1);
    o.h.Seconds(0.4);  // part way into the pulse
    // The pulse shrinks the hand from scale 1, so a value below 0.99 proves that it is under way
    // before the step is presented again.
    EXPECT_LT(hand.transform().localScale.x, 0.99f);
    o.Present(e_INSTRUCTION_STATE::Break);
    // No frame runs between Present and this check, so the scale must be put back within the call
    // itself. A count of 1 then shows that the new pulse replaced the old one instead of running
    // beside it.
    EXPECT_EQ(hand.transform().localScale, kv::Vec3(1, 1, 1));
    EXPECT_EQ(kv::Tween::Count(&hand), 1);
    EXPECT_EQ(o.handler->_insHandTexture->color, kv::Color(1, 0, 0, 1));  // the pressing hand
}

TEST(InstructionPanel, ThePulseGoesOnWhileTheGameStandsStill) {
    Overlay o;
    // With the time scale at zero, an animation on scaled time would stay at size 1, so the pulse
    // has to run on unscaled time.
    kv::Time::setTimeScale(0);
    o.Present(e_INSTRUCTION_STATE::Horn);
    o.h.Seconds(0.4);
    EXPECT_LT(o.handler->transform().localScale.x, 0.99f);
}

TEST(InstructionPanel, TheThrottleLessonRunsThreeAnimationsAndThePushLeavesNoOffsetBehind) {
    Overlay o;
    kv::GameObject& hand = o.handler->gameObject();
    o.Present(e_INSTRUCTION_STATE::Accelration);
    EXPECT_EQ(kv::Tween::Count(&hand), 3);
    o.h.Seconds(1);
    EXPECT_GT(hand.transform().localPosition.y, 1.f);  // pushing up the slider
    // Break runs a single animation, so nothing in it would bring the height back to 0; the change
    // of step must do that. The local position holds the push of the animation and
    // anchoredPosition holds the place of the step, which is why the two are checked apart.
    o.Present(e_INSTRUCTION_STATE::Break);
    EXPECT_EQ(hand.transform().localPosition.y, 0.f);
    EXPECT_EQ(o.rect->anchoredPosition, kv::Vec2(-150, 95));
}

TEST(InstructionPanel, TheRightSwipeSweepsTwoHandWidthsAndLoops) {
    Overlay o;
    GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::ChangeDirection_Right;
    o.Present(e_INSTRUCTION_STATE::ChangeDirection);
    EXPECT_EQ(o.text->text, "Swipe Right to direct train to Right direction");
    EXPECT_EQ(o.handler->movePos.x, 180.f);
    // A pass of 180 takes about one second: after 0.5 s the hand is near 90, and after 1.1 s it is
    // a tenth into the next pass, near 18 and so below 30. Without the loop it would rest at 180.
    o.h.Seconds(0.5);
    EXPECT_NEAR(o.handler->transform().localPosition.x, 90.f, 6.f);
    o.h.Seconds(0.6);  // the next pass starts over from the left
    EXPECT_LT(o.handler->transform().localPosition.x, 30.f);
    GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::ChangeDirection_Left;
    o.Present(e_INSTRUCTION_STATE::ChangeDirection);
    EXPECT_EQ(o.text->text, "Swipe Left to direct train to left direction");
}

}  // namespace
}  // namespace kovalane::testing
