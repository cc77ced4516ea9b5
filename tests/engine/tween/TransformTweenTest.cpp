/*
 * Moves, turns, scales and shakes objects by tween and checks the transform after hand-fed steps
 * of time. A test makes an object with the fixture, starts a tween and calls Frame, whose seconds
 * add up from one call to the next, so a later check depends on the steps before it. Most tests
 * ask for a linear ease, which makes progress equal to elapsed time over duration and lets the
 * expected numbers be worked out by hand. Near is used for values in mid-flight, exact equality
 * where a tween must write its start or target itself.
 */
#include <cmath>

#include "TweenFixture.h"
#include "engine/scene/Transform.h"

namespace kvtest {
namespace {

using kv::Axes;
using kv::Ease;
using kv::Tween;
using kv::TweenSpace;
using kv::Vec3;

TEST_F(TweenTest, MoveToFollowsTheDefaultEasingAndLandsExactly) {
    kv::GameObject* door = Make("Door", Vec3(0, 0, 0));
    // No ease is named, so the check after one second pins down the default curve: x is 3.875 at
    // half time, where a linear tween would be at 2.
    kv::TweenHandle h = Tween::MoveTo(door, Vec3(4, 0, 0), {.duration = 2.0});
    ASSERT_TRUE(h.IsRunning());
    Frame(1.0);  // half way: ease-out-exponential gives 1 - 2^-5
    EXPECT_TRUE(Near(door->transform().position(), Vec3(4 * 0.96875f, 0, 0)));
    Frame(1.0);
    // Exact equality matters here: the same curve taken at progress 1 gives 1 - 2^-10, which would
    // leave x near 3.996, so the last step has to write the target itself.
    EXPECT_EQ(door->transform().position(), Vec3(4, 0, 0));
    EXPECT_FALSE(h.IsRunning()) << "a finished tween's handle reads empty";
    EXPECT_TRUE(h.IsEmpty());
}

TEST_F(TweenTest, LocalAndWorldSpaceMoveDifferentCoordinates) {
    kv::GameObject* train = Make("Train", Vec3(10, 0, 0));
    train->transform().localScale = Vec3(2, 2, 2);
    kv::GameObject* leaf = Make("Leaf", Vec3(1, 0, 0), train);
    kv::GameObject* other = Make("Other", Vec3(1, 0, 0), train);

    // The parent stands at x = 10 with scale 2, so world = 10 + 2 * local along x. The local
    // target (1, 0, 3) therefore shows up as (12, 0, 6) in the world.
    Tween::MoveTo(leaf, Vec3(1, 0, 3),
                  {.duration = 1.0, .ease = Ease::Linear, .space = TweenSpace::Local});
    // With no space given the target is a world position: x = 14 needs a local x of (14 - 10) / 2
    // = 2.
    Tween::MoveTo(other, Vec3(14, 0, 0), {.duration = 1.0, .ease = Ease::Linear});
    Frame(1.0);
    EXPECT_TRUE(Near(leaf->transform().localPosition, Vec3(1, 0, 3)));
    EXPECT_TRUE(Near(leaf->transform().position(), Vec3(12, 0, 6)));
    EXPECT_TRUE(Near(other->transform().position(), Vec3(14, 0, 0)));
    EXPECT_TRUE(Near(other->transform().localPosition, Vec3(2, 0, 0)));
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenItEnds) {
    kv::GameObject* o = Make("Card", Vec3(0, 0, 0));
    Tween::MoveTo(o, Vec3(10, 0, 0), {.duration = 1.0, .delay = 0.5, .ease = Ease::Linear});
    Frame(0.25);
    EXPECT_EQ(o->transform().position(), Vec3(0, 0, 0));
    o->transform().localPosition = Vec3(6, 0, 0);  // the game moves it while it waits
    Frame(0.25);  // the delay ends exactly here: progress 0 from x = 6
    EXPECT_TRUE(Near(o->transform().position(), Vec3(6, 0, 0)));
    // Half of the one-second move from the new start: 6 + 0.5 * (10 - 6) = 8. A start taken when
    // the tween was made would give 5 instead.
    Frame(0.5);
    EXPECT_TRUE(Near(o->transform().position(), Vec3(8, 0, 0)));
}

TEST_F(TweenTest, AxesLeaveTheOthersToWhoeverOwnsThem) {
    // A panel element slides its x and its y with two tweens at once.
    kv::GameObject* o = Make("Element", Vec3(0, 0, 5));
    // The 99s are targets on axes the tween does not own. If either tween wrote the whole vector,
    // they would pull y or z away from the expected values.
    Tween::MoveTo(o, Vec3(3, 99, 99), {.duration = 1.0, .ease = Ease::Linear, .axes = Axes::X});
    Tween::MoveTo(o, Vec3(99, -2, 99), {.duration = 2.0, .ease = Ease::Linear, .axes = Axes::Y});
    Frame(1.0);
    // The x tween is finished, while the y tween is half way through its two seconds: -2 * 0.5 =
    // -1. z keeps the 5 it was made with.
    EXPECT_TRUE(Near(o->transform().position(), Vec3(3, -1, 5)));
    Frame(1.0);
    EXPECT_TRUE(Near(o->transform().position(), Vec3(3, -2, 5)));
}

TEST_F(TweenTest, RotateToTakesTheShortWayRound) {
    // A crossing arm stands at 310 degrees and closes to 0: fifty degrees, not three hundred.
    kv::GameObject* arm = Make("Arm");
    arm->transform().setEulerAngles(Vec3(310, 20, 0));
    Tween::RotateTo(arm, Vec3(0, 0, 0), {.duration = 1.0, .ease = Ease::Linear, .axes = Axes::X});
    Frame(0.5);
    // Half of the fifty degrees from 310 up to 360 is 335; going down through 180 would read 155
    // here.
    EXPECT_TRUE(Near(arm->transform().eulerAngles(), Vec3(335, 20, 0), 1e-3f));
    Frame(0.5);
    const Vec3 e = arm->transform().eulerAngles();
    // The end angle may read as 0, 360 or a hair to either side. The remainder folds it to the
    // nearest multiple of 360, so 359.9999 counts as close to zero.
    EXPECT_NEAR(std::remainder(e.x, 360.f), 0.f, 1e-3f);
    EXPECT_NEAR(e.y, 20.f, 1e-3f) << "the y angle was not asked for and stays";
}

TEST_F(TweenTest, RotateByTurnsTheWholeAmount) {
    kv::GameObject* turntable = Make("Turntable");
    // 270 degrees is more than half a turn, so a short way round would go back by 90. After two of
    // the three seconds the full turn stands at 180, where the short one would be at -60.
    Tween::RotateBy(turntable, Vec3(0, 270, 0),
                    {.duration = 3.0, .ease = Ease::Linear, .space = TweenSpace::Local});
    Frame(2.0);
    EXPECT_NEAR(turntable->transform().localEulerAngles().y, 180.f, 1e-3f);
    Frame(1.0);
    EXPECT_NEAR(turntable->transform().localEulerAngles().y, 270.f, 1e-3f);
}

TEST_F(TweenTest, ScaleFromJumpsAtOnceAndGrowsBackAfterTheDelay) {
    kv::GameObject* star = Make("Star");
    star->transform().localScale = Vec3(1, 1, 1);
    // The vector is where the scale starts, and the scale the object has now is where it ends. The
    // check that follows runs before any frame, so the jump must happen inside this call and not
    // when the delay is over.
    Tween::ScaleFrom(star, Vec3(0.5f, 0.5f, 0.f),
                     {.duration = 1.0, .delay = 1.0, .ease = Ease::Linear, .axes = Axes::XY});
    EXPECT_EQ(star->transform().localScale, Vec3(0.5f, 0.5f, 1.f)) << "z is not in the axes";
    Frame(1.0);
    EXPECT_TRUE(Near(star->transform().localScale, Vec3(0.5f, 0.5f, 1.f)));
    // The delay used up the first second, so this is half way through the growth: 0.5 + 0.5 * 0.5
    // = 0.75.
    Frame(0.5);
    EXPECT_TRUE(Near(star->transform().localScale, Vec3(0.75f, 0.75f, 1.f)));
    Frame(0.5);
    EXPECT_TRUE(Near(star->transform().localScale, Vec3(1, 1, 1)));
}

TEST_F(TweenTest, PunchShakesAndComesBackToTheStart) {
    kv::GameObject* button = Make("Button");
    button->transform().localScale = Vec3(1, 1, 1);
    Tween::PunchScale(button, Vec3(0.25f, 0.25f, 0.f), {.duration = 0.55});
    Frame(0.075 * 0.55);  // the first crest of the punch curve
    EXPECT_TRUE(Near(button->transform().localScale,
                     Vec3(1 + 0.25f * 0.5946036f, 1 + 0.25f * 0.5946036f, 1), 1e-3f));
    // This step runs past the end of the punch, since 0.04125 + 0.55 is more than 0.55. The scale
    // must be exactly the one it began with, or repeated punches would make the button drift.
    Frame(0.55);
    EXPECT_EQ(button->transform().localScale, Vec3(1, 1, 1));
}

TEST_F(TweenTest, MoveCanFaceWhereItIsGoing) {
    kv::GameObject* walker = Make("Passenger", Vec3(0, 0, 0));
    Tween::MoveTo(walker, Vec3(5, 0, 0),
                  {.duration = 4.0, .ease = Ease::Linear, .orientToPath = true});
    // A short step is enough: x is only 0.125, but with no look time the walker has to face along
    // the move from its first frame.
    Frame(0.1);
    EXPECT_TRUE(Near(walker->transform().forward(), Vec3(1, 0, 0)));
}

TEST_F(TweenTest, PathGoesThroughEveryPointAtEvenSpeed) {
    kv::GameObject* cart = Make("Cart", Vec3(0, 0, 0));
    // Straight segments 0 -> (4,0,0) -> (4,0,6): ten metres in ten seconds.
    Tween::MovePath(
        cart, {Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(4, 0, 6)},
        {.duration = 10.0, .ease = Ease::Linear, .orientToPath = true, .smoothPath = false});
    Frame(2.0);
    EXPECT_TRUE(Near(cart->transform().position(), Vec3(2, 0, 0)));
    EXPECT_TRUE(Near(cart->transform().forward(), Vec3(1, 0, 0)));
    // Seven seconds are seven metres: four along the first segment and three up the second.
    // Sharing the time equally between the segments would give z = 2.4 here.
    Frame(5.0);
    EXPECT_TRUE(Near(cart->transform().position(), Vec3(4, 0, 3)));
    EXPECT_TRUE(Near(cart->transform().forward(), Vec3(0, 0, 1)));
    Frame(3.0);
    EXPECT_TRUE(Near(cart->transform().position(), Vec3(4, 0, 6)));
    EXPECT_TRUE(Near(cart->transform().forward(), Vec3(0, 0, 1)))
        << "at the end it keeps the path's heading";
}

TEST_F(TweenTest, PathStartsFromWhereTheObjectStands) {
    kv::GameObject* bird = Make("Bird", Vec3(-2, 0, 0));
    // The bird is two metres short of the first point, so that stretch joins the path: four metres
    // in four seconds, and x = -1 after the first.
    Tween::MovePath(bird, {Vec3(0, 0, 0), Vec3(2, 0, 0)},
                    {.duration = 4.0, .ease = Ease::Linear, .smoothPath = false});
    Frame(1.0);
    EXPECT_TRUE(Near(bird->transform().position(), Vec3(-1, 0, 0))) << "no jump to the first point";
    Frame(3.0);
    EXPECT_TRUE(Near(bird->transform().position(), Vec3(2, 0, 0)));
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

TEST_F(TweenTest, ALookTimeSwingsRoundInsteadOfSnapping) {
    // A scenery mover faces along its path with a tenth of a second to turn.
    kv::GameObject* boat = Make("Boat", kv::Vec3(0, 0, 0));
    kv::Tween::MovePath(boat, {kv::Vec3(0, 0, 0), kv::Vec3(10, 0, 0)},
                        {.duration = 10.0,
                         .ease = kv::Ease::Linear,
                         .orientToPath = true,
                         .lookTime = 0.1f,
                         .smoothPath = false});
    // Heading = 90 (1 - e^(-t / lookTime)), however the frames are cut.
    Frames(2, 0.025);
    // The path runs along +x, a heading of 90. After 0.05 seconds, half a look time, the boat has
    // turned about 35.4 degrees.
    EXPECT_NEAR(boat->transform().eulerAngles().y, 90.f * (1.f - std::exp(-0.5f)), 0.1f);
    // One step as long as the two before it brings the total to a full look time, about 56.9
    // degrees. A turn by a fixed share per frame would miss one of the two checks.
    Frame(0.05);
    EXPECT_NEAR(boat->transform().eulerAngles().y, 90.f * (1.f - std::exp(-1.f)), 0.1f);
    // Another second is ten more look times, which leaves about 0.0015 degrees to go, well inside
    // the tolerance.
    Frames(20, 0.05);
    EXPECT_NEAR(boat->transform().eulerAngles().y, 90.f, 0.1f);
}

}  // namespace
}  // namespace kvtest
