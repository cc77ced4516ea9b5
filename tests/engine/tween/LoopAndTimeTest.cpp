/*
 * Checks how tweens turn elapsed time into position: loops and round trips, game time against real
 * time, delays, zero durations and broken numbers. `Frame` with two arguments gives the game delta
 * first and the real delta second, and `ignoreTimeScale` picks the second. Most moves are linear
 * over one second, so the expected x can be read straight from the time run.
 */
#include "TweenFixture.h"
#include "engine/scene/Transform.h"

namespace kvtest {
namespace {

using kv::Ease;
using kv::LoopKind;
using kv::Tween;
using kv::Vec3;

struct LoopCase {
    const char* what;
    LoopKind loop;
    // Passes for `Loop`, round trips of two legs for `PingPong`; 0 makes either of them endless.
    int count;
    double after;  // seconds run, duration 1, linear, from x = 0 to x = 1
    float x;       // where it is then
    bool stillRunning;
};

// For three round trips (six legs) after 5.25 seconds, five legs are done and the sixth, heading
// back, is a quarter through: 1 - 0.25 = 0.75. A finished `Loop` rests at 1, a finished `PingPong`
// at 0.
const LoopCase kLoopCases[] = {
    {"one pass, half way", LoopKind::None, 0, 0.5, 0.5f, true},
    {"one pass, long over", LoopKind::None, 0, 3.0, 1.f, false},
    {"loop twice, second pass", LoopKind::Loop, 2, 1.25, 0.25f, true},
    {"loop twice, done", LoopKind::Loop, 2, 2.5, 1.f, false},
    {"endless loop", LoopKind::Loop, 0, 3.25, 0.25f, true},
    {"one round trip, on the way back", LoopKind::PingPong, 1, 1.25, 0.75f, true},
    {"one round trip, done back home", LoopKind::PingPong, 1, 2.5, 0.f, false},
    {"three round trips, fifth leg", LoopKind::PingPong, 3, 4.5, 0.5f, true},
    {"three round trips, sixth leg", LoopKind::PingPong, 3, 5.25, 0.75f, true},
    {"endless ping-pong, eighth leg", LoopKind::PingPong, 0, 7.25, 0.75f, true},
};

TEST_F(TweenTest, LoopsAndPingPongsCountTheirPasses) {
    // Each case runs once in one long frame and once in many small ones: the
    // result may not depend on how time was cut up.
    for (const LoopCase& c : kLoopCases) {
        // With one frame, a single step may have to cross several leg ends: seven of them for the
        // 7.25 second case.
        for (int frames : {1, 40}) {
            SCOPED_TRACE(std::string(c.what) + ", frames " + std::to_string(frames));
            kv::GameObject* o = Make("Pulse");
            kv::TweenHandle h = Tween::MoveTo(
                o, Vec3(1, 0, 0),
                {.duration = 1.0, .ease = Ease::Linear, .loop = c.loop, .loopCount = c.count});
            Frames(frames, c.after / frames);
            EXPECT_NEAR(o->transform().position().x, c.x, 1e-4f);
            EXPECT_EQ(h.IsRunning(), c.stillRunning);
            // Endless and unfinished cases would otherwise keep running into the next one.
            tweens.StopEverything();
        }
    }
}

TEST_F(TweenTest, ACountedLoopCompletesOnceAtTheVeryEnd) {
    kv::GameObject* o = Make("Pulse");
    int completions = 0;
    Tween::ScaleTo(
        o, Vec3(2, 2, 2),
        {.duration = 0.25, .loop = LoopKind::PingPong, .loopCount = 2, .onComplete = [&] {
             ++completions;
         }});
    // Two round trips are four legs of 0.25, one second in all; this stops at 0.875. The ten
    // frames after it cross the end and go well past, so a repeated completion would show.
    Frames(7, 0.125);  // seven eighths of the four legs
    EXPECT_EQ(completions, 0);
    Frames(10, 0.125);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    kv::GameObject* gate = Make("Gate");
    kv::GameObject* hand = Make("Hand");
    Tween::MoveTo(gate, Vec3(1, 0, 0), {.duration = 1.0, .ease = Ease::Linear});
    Tween::MoveTo(hand, Vec3(1, 0, 0),
                  {.duration = 1.0, .ease = Ease::Linear, .ignoreTimeScale = true});
    Frame(0.0, 0.5);  // paused: no game time, half a second of real time
    EXPECT_EQ(gate->transform().position().x, 0.f);
    EXPECT_NEAR(hand->transform().position().x, 0.5f, 1e-5f);
    // The gate has now had 0.5 seconds of game time, the hand 1.0 of real time.
    Frame(0.5, 0.5);
    EXPECT_NEAR(gate->transform().position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(hand->transform().position().x, 1.f, 1e-5f);
}

TEST_F(TweenTest, DelaysCountOnTheTweensOwnClock) {
    kv::GameObject* o = Make("Pause menu item");
    Tween::MoveTo(o, Vec3(1, 0, 0),
                  {.duration = 1.0, .delay = 1.0, .ease = Ease::Linear, .ignoreTimeScale = true});
    // One frame covers the whole delay and spends the remaining 0.5 on the move. On game time,
    // which stands still here, the delay would never run out.
    Frame(0.0, 1.5);
    EXPECT_NEAR(o->transform().position().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationJumpsAtTheNextStepEvenWhenPaused) {
    // A pressed button snaps to 0.9 with a zero-length tween that ignores the time scale.
    kv::GameObject* button = Make("Button");
    int completions = 0;
    Tween::ScaleTo(
        button, Vec3(0.9f, 0.9f, 1.f),
        {.duration = 0.0, .loop = LoopKind::Loop, .ignoreTimeScale = true, .onComplete = [&] {
             ++completions;
         }});
    // No time passes on either clock, yet the tween must land and complete in this step.
    Frame(0.0, 0.0);
    EXPECT_EQ(button->transform().localScale, Vec3(0.9f, 0.9f, 1.f));
    EXPECT_EQ(completions, 1) << "a zero-length loop is a jump, not a spin";
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, BadTimesAreMadeHarmless) {
    kv::GameObject* o = Make("Odd");
    kv::TweenHandle nan =
        Tween::MoveTo(o, Vec3(1, 0, 0), {.duration = std::nan(""), .delay = -3.0});
    kv::GameObject* p = Make("Odd too");
    kv::TweenHandle slow = Tween::MoveTo(p, Vec3(1, 0, 0), {.duration = 1.0, .ease = Ease::Linear});
    Frame(-1.0, std::nan(""));  // a negative or broken delta counts as no time
    EXPECT_EQ(p->transform().position().x, 0.f);
    EXPECT_TRUE(slow.IsRunning());
    EXPECT_EQ(o->transform().position().x, 1.f) << "a broken duration becomes a jump";
    EXPECT_FALSE(nan.IsRunning());
}

}  // namespace
}  // namespace kvtest
