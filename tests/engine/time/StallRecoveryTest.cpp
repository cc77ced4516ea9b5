// A stall on a slow machine: the clock takes at most four catch-up steps, and
// when every step costs real time (the frame after a long one is longer
// itself) the game still settles back instead of spiralling into ever longer
// frames.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/GameClock.h"

namespace {

// A frame costs `base` seconds plus `perStep` for each physics step it takes;
// its length is what the next frame is fed, as in the window loop.
struct Machine {
    const char* name;
    double base;
    double perStep;
};

// Two slow cores: physics costs a third to most of a step's own length.
const Machine kMachines[] = {
    {"two_cores", 0.010, 0.006},
    {"two_cores_busy", 0.012, 0.012},
    {"overloaded_step_slower_than_real_time", 0.005, 0.025},
};

class StallRecovery : public testing::TestWithParam<Machine> {};

TEST_P(StallRecovery, ATwoHundredMillisecondStallTakesAtMostFourStepsAndSettles) {
    const Machine m = GetParam();
    kv::GameClock clock;
    double next = 1.0 / 60;
    for (int i = 0; i < 120; ++i) {  // running level before the stall
        clock.BeginFrame(next);
        next = std::max(1.0 / 60, m.base + m.perStep * clock.FixedStepsThisFrame());
    }
    const double before = clock.time();
    clock.BeginFrame(0.2);  // the stall
    EXPECT_LE(clock.FixedStepsThisFrame(), 4);
    EXPECT_EQ(clock.FixedStepsThisFrame(), kv::GameClock::kMaxCatchUpSteps);
    EXPECT_EQ(clock.DroppedStepsThisFrame(), 10 - kv::GameClock::kMaxCatchUpSteps);
    EXPECT_NEAR(clock.time() - before, 0.2, 1e-9) << "game time still counts the stall";

    next = m.base + m.perStep * clock.FixedStepsThisFrame();
    double longest = 0;
    int stepsInLastSecond = 0;
    double lastSecond = 0;
    for (int i = 0; i < 600; ++i) {
        clock.BeginFrame(next);
        ASSERT_LE(clock.FixedStepsThisFrame(), 4) << "frame " << i << " after the stall";
        next = std::max(1.0 / 60, m.base + m.perStep * clock.FixedStepsThisFrame());
        longest = std::max(longest, next);
        if (i >= 540) {
            stepsInLastSecond += clock.FixedStepsThisFrame();
            lastSecond += clock.unscaledDeltaTime();
        }
    }
    // No frame ever costs more than four steps' worth, however slow a step is.
    EXPECT_LE(longest, m.base + 4 * m.perStep + 1e-12);
    if (m.perStep < kv::GameClock::kFixedStep) {
        // A machine that keeps up goes back to real-time physics: no lasting debt.
        EXPECT_NEAR(stepsInLastSecond * kv::GameClock::kFixedStep, lastSecond, 0.021);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, StallRecovery, testing::ValuesIn(kMachines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StallRecovery, TheDebtIsDroppedNotCarried) {
    // After the stall the very next ordinary frame owes at most the carried
    // fraction plus its own length: a carried debt would show as more steps.
    kv::GameClock clock;
    for (int i = 0; i < 60; ++i) clock.BeginFrame(1.0 / 60);
    clock.BeginFrame(0.2);
    for (int i = 0; i < 10; ++i) {
        clock.BeginFrame(1.0 / 60);
        EXPECT_LE(clock.FixedStepsThisFrame(), 1) << "frame " << i << " after the stall";
    }
}

}  // namespace
