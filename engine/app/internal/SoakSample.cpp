// Soak samples: read-only counts from the engine's systems and /proc. The
// resident figure is the kernel's, so it includes what the allocator keeps
// cached; a soak compares samples after a warm-up, never against zero.

#include "engine/app/internal/SoakSample.h"

#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/time/GameClock.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace kv {

long ResidentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return resident * 4;  // 4 KiB pages on every machine we ship to
}

SoakSample TakeSoakSample(Engine& engine) {
    SoakSample s;
    s.gameSeconds = engine.clock().time();
    s.residentKb = ResidentKilobytes();
    s.objects = engine.world().ObjectCount();
    s.components = engine.world().ComponentCount();
    s.tweens = Tween::Current().Count();
    s.routines = engine.scheduler().RoutineCount();
    s.pendingCalls = engine.scheduler().PendingCallCount();
    s.bodies = Physics::Current().BodyCount();
    s.colliders = Physics::Current().ColliderCount();
    s.warnings = Log::CountAtLeast(LogLevel::Warning);
    return s;
}

std::string SoakSample::ToJson() const {
    char buf[384];
    std::snprintf(
        buf, sizeof buf,
        "{\"soak\":{\"game_seconds\":%.1f,\"resident_kb\":%ld,\"objects\":%zu,\"components\":%zu,"
        "\"tweens\":%zu,\"routines\":%zu,\"pending_calls\":%zu,\"bodies\":%zu,\"colliders\":%zu,"
        "\"warnings\":%zu}}",
        gameSeconds, residentKb, objects, components, tweens, routines, pendingCalls, bodies,
        colliders, warnings);
    return buf;
}

}  // namespace kv
