// The game clock turns the real length of each frame into game time and into
// a whole number of fixed physics steps.
//
// Physics eats game (scaled) time from an accumulator in steps of exactly
// kFixedStep, so a train behaves the same at 30, 60 or 144 frames a second.
// The step count is floored with a tiny tolerance: 1/60 s frames add up to
// 0.0999999... after six frames, and without it every few frames would lose a
// step to rounding. A frame that owes more than kMaxCatchUpSteps steps (a
// stall, a debugger, a loading hitch) takes the cap and throws the rest away,
// keeping only the fraction of a step, and counts what it dropped for the
// debug overlay. The clock never reads the wall clock: the engine feeds it
// frame lengths, so a test or a replay feeds the same numbers and gets the
// same steps.

#include "engine/time/GameClock.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace kv {
namespace {

// In units of one step: well above the rounding error of summed frame
// lengths, far below anything a frame could really owe.
constexpr double kStepTolerance = 1e-6;

double Sanitize(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

}  // namespace

void GameClock::BeginFrame(double unscaledDelta) {
    unscaledDelta_ = Sanitize(unscaledDelta);
    // A huge but finite delta times a huge scale can still overflow.
    delta_ = Sanitize(unscaledDelta_ * double(timeScale_));
    ++frameCount_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;

    accumulator_ += delta_;
    const double owed = std::floor(accumulator_ / kFixedStep + kStepTolerance);
    if (owed <= double(kMaxCatchUpSteps)) {
        stepsThisFrame_ = int(owed);
        droppedThisFrame_ = 0;
        accumulator_ -= owed * kFixedStep;
    } else {
        stepsThisFrame_ = kMaxCatchUpSteps;
        const double dropped = owed - double(kMaxCatchUpSteps);
        droppedThisFrame_ = dropped < double(std::numeric_limits<int>::max())
                                ? int(dropped)
                                : std::numeric_limits<int>::max();
        const long long room = std::numeric_limits<long long>::max() - droppedTotal_;
        droppedTotal_ += droppedThisFrame_ < room ? droppedThisFrame_ : room;
        // fmod stays exact however long the stall was; a remainder the
        // tolerance already counted as a whole step is spent, not carried.
        accumulator_ = std::fmod(accumulator_, kFixedStep);
        if (accumulator_ / kFixedStep + kStepTolerance >= 1.0) accumulator_ -= kFixedStep;
    }
    fixedStepsTotal_ += stepsThisFrame_;
}

void GameClock::setTimeScale(float scale) {
    if (std::isfinite(scale) && scale > kMaxTimeScale) {
        // Faster than this, a frame owes more steps than it can run and tweens
        // would race through counts past any integer.
        Log::Warning("Time scale " + std::to_string(scale) + " is above " +
                     std::to_string(int(kMaxTimeScale)) + "; using " +
                     std::to_string(int(kMaxTimeScale)));
        timeScale_ = kMaxTimeScale;
        return;
    }
    if (std::isfinite(scale) && scale >= 0.f) {
        timeScale_ = scale;
        return;
    }
    Log::Warning("Time scale " + std::to_string(scale) + " refused; using 0");
    timeScale_ = 0.f;
}

void GameClock::Reset() {
    *this = GameClock();
}

}  // namespace kv
