/*
 * Drives kv::GameClock by hand with chosen frame lengths and checks how real seconds turn into
 * scaled time, fixed steps and dropped steps. Each BeginFrame call feeds in one frame, and the
 * step counts, deltas and running totals are read back from the same clock. The table covers
 * steady rates and scales; the tests after it take stalls, bad input, refused scales and reset.
 * The last test goes through kv::Time, whose current clock is shared state, so it clears that
 * before its local clock dies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/GameClock.h"
#include "engine/time/Time.h"

namespace {

// One row repeats the same frame length and time scale, then gives the totals the clock must show.
// Taken and dropped steps add up to the whole steps in the scaled time: 5.0 s at 0.02 s a step is
// 250 = 16 + 234.
struct ClockCase {
    const char* name;
    double frameSeconds;
    int frames;
    float timeScale;
    long long steps;    // fixed steps taken over all frames
    long long dropped;  // steps dropped by the catch-up cap
    double time;        // scaled time at the end
    double unscaledTime;
};

// Lengths such as 1/60 are not exact in binary, yet their totals land on a whole step, so a sum
// that comes out a hair short must still yield the last step.
const ClockCase kClockCases[] = {
    {"sixty_fps_one_second", 1.0 / 60, 60, 1.f, 50, 0, 1.0, 1.0},
    {"sixty_fps_long_run", 1.0 / 60, 6000, 1.f, 5000, 0, 100.0, 100.0},
    {"thirty_fps", 1.0 / 30, 30, 1.f, 50, 0, 1.0, 1.0},
    {"one_forty_four_fps", 1.0 / 144, 144, 1.f, 50, 0, 1.0, 1.0},
    {"exactly_one_step_a_frame", 0.02, 50, 1.f, 50, 0, 1.0, 1.0},
    {"half_speed", 1.0 / 60, 60, 0.5f, 25, 0, 0.5, 1.0},
    {"double_speed", 1.0 / 60, 60, 2.f, 100, 0, 2.0, 1.0},
    {"paused", 1.0 / 60, 60, 0.f, 0, 0, 0.0, 1.0},
    // 12.5 steps owed a frame: 4 taken, the rest dropped, the half step carried.
    {"quarter_second_frames_hit_the_cap", 0.25, 4, 1.f, 16, 34, 1.0, 1.0},
    // 1.25 s of game time a frame: 62.5 steps owed, 4 taken.
    {"ten_times_speed_caps_on_scaled_time", 0.125, 4, 10.f, 16, 234, 5.0, 0.5},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class GameClockTable : public testing::TestWithParam<ClockCase> {};

TEST_P(GameClockTable, StepsDropsAndTimes) {
    const ClockCase& c = GetParam();
    kv::GameClock clock;
    clock.setTimeScale(c.timeScale);
    // The per-frame counts are replaced by the next BeginFrame, so they are summed here; the
    // clock's own dropped total must agree with that sum.
    long long steps = 0, dropped = 0;
    for (int i = 0; i < c.frames; ++i) {
        clock.BeginFrame(c.frameSeconds);
        ASSERT_LE(clock.FixedStepsThisFrame(), kv::GameClock::kMaxCatchUpSteps);
        ASSERT_GE(clock.FixedStepsThisFrame(), 0);
        steps += clock.FixedStepsThisFrame();
        dropped += clock.DroppedStepsThisFrame();
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(dropped, c.dropped);
    EXPECT_EQ(clock.DroppedStepsTotal(), c.dropped);
    EXPECT_NEAR(clock.time(), c.time, 1e-9);
    EXPECT_NEAR(clock.unscaledTime(), c.unscaledTime, 1e-9);
    // Fixed time follows the steps taken, not the time passed: the quarter-second case ends at 16
    // * 0.02 = 0.32 while time() reads 1.0.
    EXPECT_NEAR(clock.fixedTime(), double(c.steps) * kv::GameClock::kFixedStep, 1e-9);
    EXPECT_EQ(clock.frameCount(), c.frames);
    // The cap limits steps, not the delta: a 0.25 s frame still reports 0.25, though its 4 steps
    // cover just 0.08 s.
    EXPECT_NEAR(clock.deltaTime(), c.frameSeconds * c.timeScale, 1e-12);
    EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), c.frameSeconds);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, GameClockTable, testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameClock, StepsComeOutEvenlyAtSixtyFramesASecond) {
    // 1/60 s frames owe 5/6 of a step each: five frames in six take one step,
    // never two and never a run of empty frames.
    kv::GameClock clock;
    // Frame 1 owes 5/6 and takes nothing; frame 2 owes 10/6, takes one and carries 4/6. The carry
    // shrinks by 1/6 a frame until it is used up on frame 6, so frame 7 is empty again.
    for (int i = 0; i < 600; ++i) {
        clock.BeginFrame(1.0 / 60);
        ASSERT_LE(clock.FixedStepsThisFrame(), 1) << "frame " << i;
    }
}

TEST(GameClock, LongStallTakesTheCapAndCarriesOnlyTheFraction) {
    kv::GameClock clock;
    clock.BeginFrame(1.01);  // 50.5 steps owed
    EXPECT_EQ(clock.FixedStepsThisFrame(), kv::GameClock::kMaxCatchUpSteps);
    // 50 whole steps less the 4 taken; the half step is not counted as dropped.
    EXPECT_EQ(clock.DroppedStepsThisFrame(), 46);
    clock.BeginFrame(0.01);  // the carried half step plus half a step
    EXPECT_EQ(clock.FixedStepsThisFrame(), 1);
    EXPECT_EQ(clock.DroppedStepsThisFrame(), 0);
    EXPECT_EQ(clock.DroppedStepsTotal(), 46);

    clock.BeginFrame(1.0);  // exactly 50 steps: nothing is left to carry
    EXPECT_EQ(clock.DroppedStepsThisFrame(), 46);
    // Half a step alone takes nothing; a step here would mean that dropped steps had leaked into
    // the carry.
    clock.BeginFrame(0.01);
    EXPECT_EQ(clock.FixedStepsThisFrame(), 0);
}

TEST(GameClock, AbsurdStallNeitherOverflowsNorLingers) {
    kv::GameClock clock;
    // 1e12 s is 5e13 steps, more than an int holds, so the per-frame count stops at the int
    // maximum.
    clock.BeginFrame(1e12);
    EXPECT_EQ(clock.FixedStepsThisFrame(), kv::GameClock::kMaxCatchUpSteps);
    EXPECT_EQ(clock.DroppedStepsThisFrame(), std::numeric_limits<int>::max());
    EXPECT_GT(clock.DroppedStepsTotal(), 0);
    // Doubles near 1e12 lie about 0.0001 apart, so the carried fraction is not predictable to the
    // digit. One new step plus a carry below one can give at most 2.
    clock.BeginFrame(0.02);
    EXPECT_LE(clock.FixedStepsThisFrame(), 2);
    // Huge but finite, so it is taken as a real frame, unlike infinity in the next test.
    clock.BeginFrame(1e300);
    EXPECT_EQ(clock.FixedStepsThisFrame(), kv::GameClock::kMaxCatchUpSteps);
    EXPECT_TRUE(std::isfinite(clock.time()));
    EXPECT_GT(clock.DroppedStepsTotal(), 0);  // saturates instead of wrapping negative
}

TEST(GameClock, BadFrameLengthsCountAsZero) {
    const double bad[] = {-0.5, std::nan(""), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    kv::GameClock clock;
    // Owes 25 steps and takes 4, so the zeros expected in the loop also show that a bad frame
    // clears the previous step count.
    clock.BeginFrame(0.5);
    for (double delta : bad) {
        clock.BeginFrame(delta);
        EXPECT_EQ(clock.deltaTime(), 0.0) << delta;
        EXPECT_EQ(clock.unscaledDeltaTime(), 0.0) << delta;
        EXPECT_EQ(clock.FixedStepsThisFrame(), 0) << delta;
    }
    EXPECT_DOUBLE_EQ(clock.time(), 0.5);
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), 0.5);
    // A bad frame adds no time but is still a frame: one good plus four bad.
    EXPECT_EQ(clock.frameCount(), 5);
}

TEST(GameClock, RefusedTimeScalesBecomeZeroWithALogLine) {
    const float refused[] = {-1.f, std::nanf(""), std::numeric_limits<float>::infinity()};
    for (float scale : refused) {
        // A fresh clock for each scale, so the 0 cannot be left over from the scale before.
        kv::GameClock clock;
        const std::size_t before = kv::Log::TotalLines();
        clock.setTimeScale(scale);
        EXPECT_EQ(clock.timeScale(), 0.f) << scale;
        const auto lines = kv::Log::LinesSince(before);
        ASSERT_EQ(lines.size(), 1u) << scale;
        EXPECT_EQ(lines[0].level, kv::LogLevel::Warning);
        clock.BeginFrame(0.1);
        EXPECT_EQ(clock.deltaTime(), 0.0);
        // A refused scale stops scaled time and leaves real time running.
        EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), 0.1);
    }
    kv::GameClock clock;
    const std::size_t before = kv::Log::TotalLines();
    clock.setTimeScale(0.f);
    clock.setTimeScale(3.5f);
    EXPECT_EQ(clock.timeScale(), 3.5f);
    EXPECT_EQ(kv::Log::TotalLines(), before);  // valid scales are taken quietly
}

// A scale of 1e30 (from content or a scenario) used to reach the tweens,
// whose pass counts overflowed past any integer.
TEST(GameClock, AHugeTimeScaleIsHeldToTheMostWithALogLine) {
    // 101 is just past the limit of 100, the other two far past it; all must end at the same
    // scale.
    for (float scale : {1e30f, std::numeric_limits<float>::max(), 101.f}) {
        kv::GameClock clock;
        const std::size_t before = kv::Log::TotalLines();
        clock.setTimeScale(scale);
        EXPECT_EQ(clock.timeScale(), kv::GameClock::kMaxTimeScale) << scale;
        ASSERT_EQ(kv::Log::LinesSince(before).size(), 1u) << scale;
        clock.BeginFrame(1.0 / 60);
        EXPECT_NEAR(clock.deltaTime(), 100.0 / 60, 1e-9);
    }
}

TEST(GameClock, TimeScaleChangeAppliesFromTheNextFrame) {
    kv::GameClock clock;
    clock.BeginFrame(0.5);
    clock.setTimeScale(0.f);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.5);  // the frame already begun keeps its delta
    // The new scale is picked up here, so time stays at 0.5 while unscaled time moves on to 1.0.
    clock.BeginFrame(0.5);
    EXPECT_EQ(clock.deltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(clock.time(), 0.5);
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), 1.0);
}

TEST(GameClock, ResetStartsOverAtNormalSpeed) {
    kv::GameClock clock;
    clock.setTimeScale(2.f);
    clock.BeginFrame(5.0);
    clock.Reset();
    EXPECT_EQ(clock.time(), 0.0);
    EXPECT_EQ(clock.unscaledTime(), 0.0);
    EXPECT_EQ(clock.fixedTime(), 0.0);
    EXPECT_EQ(clock.frameCount(), 0);
    EXPECT_EQ(clock.DroppedStepsTotal(), 0);
    // Reset also undoes the scale of 2 set above, not just the counters.
    EXPECT_EQ(clock.timeScale(), 1.f);
    clock.BeginFrame(0.01);  // nothing was carried over from before the reset
    EXPECT_EQ(clock.FixedStepsThisFrame(), 0);
}

TEST(Time, ReadsTheCurrentClockAndFallsBackToADefault) {
    kv::GameClock clock;
    clock.BeginFrame(0.25);
    // Time holds a pointer to this local clock and reads through it, so the frame begun before
    // this call is visible at once.
    kv::Time::SetCurrent(&clock);
    EXPECT_DOUBLE_EQ(kv::Time::deltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(kv::Time::time(), 0.25);
    EXPECT_EQ(kv::Time::frameCount(), 1);
    EXPECT_DOUBLE_EQ(kv::Time::fixedDeltaTime(), 0.02);
    kv::Time::setTimeScale(0.5f);
    EXPECT_EQ(clock.timeScale(), 0.5f);
    clock.BeginFrame(0.25);
    EXPECT_DOUBLE_EQ(kv::Time::deltaTime(), 0.125);
    EXPECT_DOUBLE_EQ(kv::Time::unscaledDeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(kv::Time::unscaledTime(), 0.5);
    EXPECT_EQ(kv::Time::timeScale(), 0.5f);

    // Must come before clock goes out of scope, or the shared pointer would outlive it.
    kv::Time::SetCurrent(nullptr);
    EXPECT_EQ(&kv::Time::Current(), &kv::Time::Current());
    EXPECT_NE(&kv::Time::Current(), &clock);
    kv::Time::setTimeScale(0.75f);
    EXPECT_EQ(clock.timeScale(), 0.5f);  // the default clock took it, not the old one
    EXPECT_EQ(kv::Time::timeScale(), 0.75f);
    // The default clock lives on after this test, so the 0.75 scale is cleared for whoever uses it
    // next.
    kv::Time::Current().Reset();
}

}  // namespace
