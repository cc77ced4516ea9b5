// The static time calls forward to whichever clock the engine made current.
// There is always one: before the engine sets its own, and after it clears
// it, a private default clock answers, so no game code can read through a
// stale pointer.

#include "engine/time/Time.h"

#include "engine/time/GameClock.h"

namespace kv {
namespace {

GameClock& DefaultClock() {
    static GameClock clock;
    return clock;
}

GameClock*& CurrentPointer() {
    static GameClock* current = nullptr;
    return current;
}

}  // namespace

void Time::SetCurrent(GameClock* clock) {
    CurrentPointer() = clock;
}

GameClock& Time::Current() {
    GameClock* current = CurrentPointer();
    return current ? *current : DefaultClock();
}

double Time::deltaTime() {
    return Current().deltaTime();
}
double Time::unscaledDeltaTime() {
    return Current().unscaledDeltaTime();
}
double Time::time() {
    return Current().time();
}
double Time::unscaledTime() {
    return Current().unscaledTime();
}
double Time::fixedDeltaTime() {
    return GameClock::kFixedStep;
}
float Time::timeScale() {
    return Current().timeScale();
}
void Time::setTimeScale(float scale) {
    Current().setTimeScale(scale);
}
long long Time::frameCount() {
    return Current().frameCount();
}

}  // namespace kv
