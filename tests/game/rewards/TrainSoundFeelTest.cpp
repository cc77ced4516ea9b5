// How the train's sounds follow its motion: the rolling loops rise in pitch
// with speed (so the clatter quickens), the idle chug with the throttle, the
// brake squeals loudest at speed, and wind only comes in past 30.

#include <gtest/gtest.h>

#include "game/rewards/TrainSoundFeel.h"

namespace kovalane {
namespace {

TEST(TrainSoundFeel, PitchAndLoudnessFollowSpeedAndThrottle) {
    // Rolling: faster is higher, and more throttle a little higher again.
    EXPECT_LT(TrainSoundFeel::LoopPitch(true, 0.1f, 0), TrainSoundFeel::LoopPitch(true, 0.8f, 0));
    EXPECT_LT(TrainSoundFeel::LoopPitch(true, 0.5f, 0), TrainSoundFeel::LoopPitch(true, 0.5f, 1));
    EXPECT_LE(TrainSoundFeel::LoopPitch(true, 5.f, 1), 1.45f);  // a flung wreck does not shriek
    // Idle: the chug's own 0.2, raised by the throttle only.
    EXPECT_FLOAT_EQ(TrainSoundFeel::LoopPitch(false, 0.9f, 0), 0.2f);
    EXPECT_GT(TrainSoundFeel::LoopPitch(false, 0, 1), 0.25f);
    EXPECT_LT(TrainSoundFeel::LoopVolume(0), TrainSoundFeel::LoopVolume(1));
    EXPECT_LE(TrainSoundFeel::LoopVolume(7), 1.f);
}

TEST(TrainSoundFeel, BrakeAndWindByTheSpeedReadout) {
    struct Case {
        float speed, brake, wind;
    } cases[] = {
        {0, 0.15f, 0}, {9, 0.2f, 0}, {30, 30 / 45.f, 0}, {60, 1, 0.3f}, {200, 1, 0.6f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TrainSoundFeel::BrakeVolume(c.speed), c.brake, 1e-4f) << c.speed;
        EXPECT_NEAR(TrainSoundFeel::WindVolume(c.speed), c.wind, 1e-4f) << c.speed;
    }
}

}  // namespace
}  // namespace kovalane
