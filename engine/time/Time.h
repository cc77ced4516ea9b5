#pragma once
// The game's view of time: static calls that read the engine's current clock,
// so game code can ask Time::deltaTime() from anywhere.

#include "engine/core/Forward.h"

namespace kv {

class Time {
public:
    static double deltaTime();
    static double unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double fixedDeltaTime();  // the fixed physics step, 0.02 s
    static float timeScale();
    static void setTimeScale(float scale);
    static long long frameCount();

    /// The clock the calls above read. The engine sets it; nullptr selects an
    /// internal default clock, so the calls are always safe.
    static void SetCurrent(GameClock* clock);
    static GameClock& Current();
};

}  // namespace kv
