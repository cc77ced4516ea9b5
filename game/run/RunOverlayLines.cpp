/*
 * Builds the run's overlay lines from the live scene and registers their provider during static
 * initialisation. Each call reads the globals and the scene's singletons anew and keeps nothing
 * for the next. The signal line comes from a search: both kinds of signal component are offered to
 * one running best, which keeps the nearest one ahead of the engine.
 */
#include "game/run/RunOverlayLines.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/EnumTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/assembly/PatternManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/run/LevelEnabler.h"
#include "game/track/TrainSignalController.h"
#include "game/track/TrainSignalHandler.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {
namespace {

// A signal further to the side than this stands by another line (the race's
// two lines are 14 m apart).
constexpr float kSignalSideReach = 10.f;
constexpr float kSignalLookAhead = 3000.f;

// Falls back to the number, so a value without a registered name still shows up as something
// readable.
template <class E>
std::string NameOr(E value) {
    const std::string_view name = kv::EnumNameOf(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

// Text beyond 159 characters is cut, not overrun. The arguments must fit the format's specifiers,
// because a format passed in as a variable gets no compile-time check.
std::string Format(const char* format, auto... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

struct SignalSeen {
    // The largest float lets the first signal that qualifies win without a special case.
    float distance = std::numeric_limits<float>::max();
    e_TRAIN_SIGNAL aspect = e_TRAIN_SIGNAL::Red;
    bool found = false;
};

void Consider(SignalSeen& best, const kv::Vec3& from, const kv::Vec3& forward,
              const kv::GameObject& signal, e_TRAIN_SIGNAL aspect) {
    const kv::Vec3 to = signal.transform().position() - from;
    // The dot product is a distance only while `forward` has unit length. With forward (0, 0, 1),
    // a signal offset by (3, 5, 40) gives along 40 and side (3, 5, 0).
    const float along = to.x * forward.x + to.y * forward.y + to.z * forward.z;
    if (along <= 0 || along > kSignalLookAhead) return;
    const kv::Vec3 side = to - forward * along;
    // Height is left out, so the offset above measures 3 to the side and passes.
    if (std::sqrt(side.x * side.x + side.z * side.z) > kSignalSideReach) return;
    // A tie keeps the signal seen first, so a handler wins over a controller at the same distance.
    if (along >= best.distance) return;
    best = {along, aspect, true};
}

std::string SignalAhead(kv::World& world, TrainMovementScript& train) {
    kv::Rigidbody* body = train._EngineRigidBody.get();
    const kv::GameObject& engine = body ? body->gameObject() : train.gameObject();
    const kv::Vec3 from = engine.transform().position();
    // A negative TrainDirection flips the vector, so "ahead" follows the way the train travels;
    // zero counts as forwards.
    const kv::Vec3 forward =
        engine.transform().forward() * (LevelEnabler::TrainDirection >= 0 ? 1.f : -1.f);
    SignalSeen best;
    for (TrainSignalHandler* s : world.FindObjectsOfType<TrainSignalHandler>())
        Consider(best, from, forward, s->gameObject(), s->mCurrentSignal);
    for (TrainSignalController* s : world.FindObjectsOfType<TrainSignalController>())
        Consider(best, from, forward, s->gameObject(), s->mCurrentSignal);
    if (!best.found) return "none ahead";
    return NameOr(best.aspect) + Format(" in %.0f m", best.distance);
}

}  // namespace

void AddRunOverlayLines(kv::OverlayLines& out) {
    out.emplace_back("run", "state " + NameOr(GlobalVariables::mGameState) + "  level " +
                                std::to_string(GlobalVariables::iCurrentLevel) +
                                (GlobalVariables::isMultiPlayerMode ? "  race" : ""));
    // The state line above needs only globals, so it is added before this check and shows even
    // without a world.
    kv::World* world = kv::World::Current();
    if (!world) return;
    TrainMovementScript* train = TrainMovementScript::Instance();
    GamePlayManager* run = GamePlayManager::Instance();
    if (train)
        out.emplace_back(
            "speed", Format("%.1f  limit %d", train->m_fTrainSpeed, train->m_iSpeedLimiterValue));
    if (run) out.emplace_back("junction", NameOr(run->mDirectionToChange));
    if (train) out.emplace_back("signal", SignalAhead(*world, *train));
    if (run)
        out.emplace_back("coins", Format("run %d  balance %d  xp %d", run->InGameCoins,
                                         GameManager::totalCoins, run->mi_XPPoint));
    if (PatternManager* chain = PatternManager::Instance())
        out.emplace_back("patterns", Format("previous %d  current %d  next %d  laps %d",
                                            chain->previousPatternId, chain->currentPatternId,
                                            chain->nextPatternId, chain->LapCount));
}

namespace {

// The constant exists so that its initialiser runs the registration; its value is not read.
[[maybe_unused]] const bool kRunLinesAdded = [] {
    kv::AddOverlayLineProvider("run", &AddRunOverlayLines);
    return true;
}();

}  // namespace
}  // namespace kovalane
