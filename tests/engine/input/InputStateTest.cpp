/*
 * Feeds hand-made touch, mouse, wheel, key and action events into an InputState and checks what a
 * game would read back. The InputState tests open a frame with BeginFrame, inject events, query
 * the result, and call BeginFrame again to see one-frame facts such as presses, releases and
 * deltas expire. Much of the checking concerns events that arrive too close together for one frame
 * to show, where a release has to wait for the next frame. The last test reads the same state
 * through the static kv::Input facade.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace {

using kv::InputState;
using kv::Key;
using kv::TouchPhase;
using kv::Vec2;

// A missing finger records a failure but does not stop the test, so the null pointer is never
// followed. The Cancelled returned then is only a filler: even a caller that expects Cancelled
// still fails through the check above it.
TouchPhase PhaseOf(const InputState& in, int id) {
    const kv::Touch* t = in.FindTouch(id);
    EXPECT_NE(t, nullptr) << "finger " << id;
    return t ? t->phase : TouchPhase::Cancelled;
}

TEST(InputState, TouchPhasesRollFromFrameToFrame) {
    InputState in;
    in.BeginFrame();
    in.InjectTouch(3, TouchPhase::Began, {10, 20});
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Began);

    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Stationary);
    in.InjectTouch(3, TouchPhase::Moved, {15, 20});
    // Two moves in one frame add up. The finger began the frame at (10, 20), so the delta is 18 -
    // 10 = 8 and 26 - 20 = 6; counting the second move alone would give (3, 6).
    in.InjectTouch(3, TouchPhase::Moved, {18, 26});
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Moved);
    // Movement is measured from where the finger was when the frame began.
    EXPECT_EQ(in.FindTouch(3)->deltaPosition, Vec2(8, 6));

    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Stationary);
    EXPECT_EQ(in.FindTouch(3)->deltaPosition, Vec2(0, 0));
    // A cancelled finger stays readable for the rest of its frame and is dropped by the next
    // BeginFrame, so readers get one chance to see it.
    in.InjectTouch(3, TouchPhase::Cancelled, {18, 26});
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Cancelled);

    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, TapInsideOneFrameShowsPressThenRelease) {
    InputState in;
    in.BeginFrame();
    in.InjectTouch(0, TouchPhase::Began, {5, 5});
    // The press has not been seen for a full frame yet, so the release is held back: the phase
    // stays Began here and turns to Ended at the next BeginFrame.
    in.InjectTouch(0, TouchPhase::Ended, {6, 5});
    EXPECT_EQ(PhaseOf(in, 0), TouchPhase::Began);
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerUp());

    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 0), TouchPhase::Ended);
    EXPECT_FALSE(in.pointerDown());
    EXPECT_TRUE(in.pointerUp());
    // Held is true in the frame of the press but already false in the frame of the release.
    EXPECT_FALSE(in.pointerHeld());

    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.pointerUp());
}

TEST(InputState, QuickTapsInARowAreEachSeen) {
    InputState in;
    in.BeginFrame();
    in.InjectMouseButton(true, {1, 1});
    in.InjectMouseButton(false, {1, 1});  // first tap: press shown now, release next frame
    in.BeginFrame();
    EXPECT_TRUE(in.pointerUp());
    in.InjectMouseButton(true, {9, 9});  // second tap, while the first still reads as ended
    in.InjectMouseMove({9, 12});
    // The whole second tap is waiting behind the first one's release. The next frame shows its
    // press, already at the last position (9, 12) and not at (9, 9), and the frame after that
    // shows its release.
    in.InjectMouseButton(false, {9, 12});
    EXPECT_EQ(PhaseOf(in, InputState::kMouseFingerId), TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_TRUE(in.pointerDown()) << "the second press is not lost";
    EXPECT_EQ(PhaseOf(in, InputState::kMouseFingerId), TouchPhase::Began);
    EXPECT_EQ(in.pointerPosition(), Vec2(9, 12));
    in.BeginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_EQ(PhaseOf(in, InputState::kMouseFingerId), TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0) << "and its release is not lost either";
    EXPECT_FALSE(in.pointerHeld());
}

TEST(InputState, UnknownFingersAndRepeatedBeginsAreHarmless) {
    InputState in;
    in.BeginFrame();
    // Moving or ending a finger that never began must not create a touch.
    in.InjectTouch(7, TouchPhase::Moved, {1, 1});
    in.InjectTouch(8, TouchPhase::Ended, {1, 1});
    EXPECT_EQ(in.touchCount(), 0);
    in.InjectTouch(7, TouchPhase::Began, {1, 1});
    in.InjectTouch(7, TouchPhase::Began, {4, 1});  // read as a move
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.FindTouch(7)->position, Vec2(4, 1));
}

TEST(InputState, PointerFollowsTheFirstFingerOnly) {
    InputState in;
    in.BeginFrame();
    in.InjectTouch(1, TouchPhase::Began, {100, 100});
    // This starts a new frame so that the first finger's own press has expired; otherwise
    // pointerDown would be true whatever the second finger did.
    in.BeginFrame();
    in.InjectTouch(2, TouchPhase::Began, {500, 500});
    EXPECT_FALSE(in.pointerDown()) << "a second finger is no new press";
    EXPECT_EQ(in.pointerPosition(), Vec2(100, 100));

    in.BeginFrame();
    in.InjectTouch(1, TouchPhase::Moved, {120, 90});
    in.InjectTouch(2, TouchPhase::Moved, {520, 480});
    EXPECT_EQ(in.pointerPosition(), Vec2(120, 90));

    in.BeginFrame();
    in.InjectTouch(1, TouchPhase::Ended, {120, 90});
    EXPECT_TRUE(in.pointerUp());
    in.BeginFrame();
    // The remaining finger does not take over mid-gesture.
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_FALSE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), Vec2(120, 90));
    // The last finger is lifted and a frame passes before finger 4 lands, so its press starts with
    // no finger down and it takes over the pointer.
    in.InjectTouch(2, TouchPhase::Ended, {520, 480});
    in.BeginFrame();
    in.InjectTouch(4, TouchPhase::Began, {7, 8});
    EXPECT_TRUE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), Vec2(7, 8));
}

TEST(InputState, MouseActsAsOneFinger) {
    InputState in;
    in.BeginFrame();
    in.InjectMouseMove({30, 40});
    EXPECT_EQ(in.pointerPosition(), Vec2(30, 40)) << "hover moves the pointer";
    EXPECT_EQ(in.touchCount(), 0);
    in.InjectMouseButton(true, {30, 40});
    EXPECT_TRUE(in.pointerDown());
    EXPECT_EQ(PhaseOf(in, InputState::kMouseFingerId), TouchPhase::Began);
    in.BeginFrame();
    // Measured from (30, 40), where the button went down in the frame before, so the delta is (5,
    // 10).
    in.InjectMouseMove({35, 50});
    EXPECT_EQ(PhaseOf(in, InputState::kMouseFingerId), TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(InputState::kMouseFingerId)->deltaPosition, Vec2(5, 10));
    in.BeginFrame();
    in.InjectMouseButton(false, {35, 50});
    EXPECT_TRUE(in.pointerUp());
}

TEST(InputState, KeyEdgesAndHold) {
    InputState in;
    in.BeginFrame();
    in.InjectKey(Key::W, true);
    EXPECT_TRUE(in.GetKey(Key::W));
    EXPECT_TRUE(in.GetKeyDown(Key::W));
    in.InjectKey(Key::W, true);  // key repeat changes nothing
    in.BeginFrame();
    EXPECT_TRUE(in.GetKey(Key::W));
    // The press edge lasts one frame, and the repeated press above has not renewed it.
    EXPECT_FALSE(in.GetKeyDown(Key::W));
    in.InjectKey(Key::W, false);
    EXPECT_FALSE(in.GetKey(Key::W));
    EXPECT_TRUE(in.GetKeyUp(Key::W));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(Key::W));

    // Pressed and let go between two frames: still one frame of "held".
    in.InjectKey(Key::H, true);
    // W was let go in a later frame than its press, so its release showed at once. Here both fall
    // in one frame, so the release waits: down and held now, up after the next BeginFrame.
    in.InjectKey(Key::H, false);
    EXPECT_TRUE(in.GetKeyDown(Key::H));
    EXPECT_TRUE(in.GetKey(Key::H));
    EXPECT_FALSE(in.GetKeyUp(Key::H));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKey(Key::H));
    EXPECT_TRUE(in.GetKeyUp(Key::H));

    in.InjectKey(Key::Unknown, true);
    EXPECT_FALSE(in.GetKey(Key::Unknown));
}

TEST(InputState, ActionsCombineBoundKeysAndInjectedPresses) {
    InputState in;
    // Bind adds a key to those the action already has, whereas KeyMap::Apply replaces the list.
    in.keyMap().Bind("brake", Key::B);  // Space and B both brake
    in.BeginFrame();
    in.InjectKey(Key::Space, true);
    EXPECT_TRUE(in.Action("brake").down);
    in.BeginFrame();
    // The controller joins before the key is let go, so the action always has a source. Its
    // release edge comes only when the last source lets go.
    in.InjectAction("brake", true);  // a controller trigger joins in
    in.InjectKey(Key::Space, false);
    EXPECT_TRUE(in.Action("brake").held);
    EXPECT_FALSE(in.Action("brake").up) << "still held by the controller";
    in.BeginFrame();
    in.InjectAction("brake", false);
    EXPECT_TRUE(in.Action("brake").up);
    EXPECT_FALSE(in.Action("brake").held);

    EXPECT_FALSE(in.Action("no_such_action").held);
    in.SetAxis("throttle", 0.75f);
    EXPECT_FLOAT_EQ(in.Axis("throttle"), 0.75f);
    // An axis that was never set reads as zero, even when an action has the same name.
    EXPECT_FLOAT_EQ(in.Axis("brake"), 0.f);
}

TEST(InputState, ReleaseAllLeavesNothingStuck) {
    InputState in;
    in.BeginFrame();
    in.InjectKey(Key::W, true);
    in.InjectAction("horn", true);
    in.SetAxis("throttle", 1.f);
    in.InjectTouch(0, TouchPhase::Began, {1, 1});
    // The presses must belong to an earlier frame, so that ReleaseAll shows its releases at once
    // with no press still on display.
    in.BeginFrame();
    in.ReleaseAll();  // the window lost focus
    EXPECT_FALSE(in.GetKey(Key::W));
    EXPECT_TRUE(in.GetKeyUp(Key::W));
    EXPECT_TRUE(in.Action("horn").up);
    EXPECT_FLOAT_EQ(in.Axis("throttle"), 0.f);
    // The finger is cancelled, not ended, yet the pointer still reports a release, so code waiting
    // for pointerUp is not left hanging.
    EXPECT_EQ(PhaseOf(in, 0), TouchPhase::Cancelled);
    EXPECT_TRUE(in.pointerUp());
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.GetKeyUp(Key::W));
}

TEST(InputState, WheelNotchesAddUpForOneFrameWhereThePointerRests) {
    InputState in;
    in.BeginFrame();
    in.InjectMouseMove({300, 200});
    in.InjectWheel({0, -1});
    in.InjectWheel({0.5f, -2});
    // NaN plus any number is NaN, so letting this through would spoil the whole frame's sum. The
    // good events give 0 + 0.5 = 0.5 across and -1 - 2 = -3 down.
    in.InjectWheel({0, std::nanf("")});  // a broken event is dropped, the rest kept
    in.InjectWheel({INFINITY, 0});
    EXPECT_EQ(in.wheel(), kv::Vec2(0.5f, -3));
    EXPECT_EQ(in.pointerPosition(), kv::Vec2(300, 200));
    in.BeginFrame();
    EXPECT_EQ(in.wheel(), kv::Vec2(0, 0)) << "a notch belongs to one frame";
    in.InjectWheel({0, 2});
    in.ReleaseAll();
    EXPECT_EQ(in.wheel(), kv::Vec2(0, 0)) << "nothing scrolls on behind the player's back";
}

TEST(Input, FacadeReadsTheCurrentStateAndFallsBackSafely) {
    InputState in;
    kv::Input::SetCurrent(&in);
    in.InjectKey(Key::P, true);
    EXPECT_TRUE(kv::Input::Action("pause").down);
    // The facade was given the address of a local, so it is detached before that state goes out of
    // scope. Reads without a current state give neutral answers.
    kv::Input::SetCurrent(nullptr);
    EXPECT_FALSE(kv::Input::Action("pause").held);
    EXPECT_EQ(kv::Input::touchCount(), 0);
}

}  // namespace
