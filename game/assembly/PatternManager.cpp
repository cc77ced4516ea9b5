// PatternManager: the endless line, chained from a few reusable patterns.
//
// What it is for: the pattern the train is on always has one more pattern
// attached at its far end. When the train crosses a pattern's chaining
// trigger, another pattern is chosen (at random, or in list order), moved
// onto the head of the line, reset to its fresh state and armed.
//
// The one decision: patterns are moved, never copied. A run of any length
// keeps the same objects; patterns left behind stay where they were until
// they are chosen again. The chain state is just three ids and a lap count.
//
// It never hangs on a scene with too few patterns: a random draw needs three
// (it must avoid the pattern under the train and the one just left), the
// validator refuses such a scene, and at run time the next pattern in list
// order is taken instead, with one log line.

#include "game/assembly/PatternManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/SkyTransition.h"
#include "game/assembly/levelManager.h"
#include "game/core/Enumerations.h"
#include "game/run/LevelData.h"

namespace kovalane {
namespace {

kv::LazyInstance<PatternManager> sInstance;

const char* ModeName(ePATTERN_GENERATION mode) {
    switch (mode) {
        case ePATTERN_GENERATION::Random:
            return "Random";
        case ePATTERN_GENERATION::Queue:
            return "Queue";
        case ePATTERN_GENERATION::levels:
            return "levels";
    }
    return "unknown";
}

int LevelNumber() {
    const LevelData* data = LevelData::Instance();
    return data ? data->mi_Level : 0;
}

}  // namespace

PatternManager* PatternManager::Instance() {
    return sInstance.Get();
}

PatternScript* PatternManager::PatternAt(int id) const {
    if (id < 0 || id >= PatternCount()) return nullptr;
    return Patterns[static_cast<std::size_t>(id)].get();
}

void PatternManager::OnStart() {
    levelManager::LevelMode = false;
    const int count = PatternCount();
    const bool tutorial = LevelNumber() == 1;
    startPatternID = (tutorial || count == 0) ? 0 : kv::Random::Shared().Range(0, count);
    kv::Log::Info("start id " + std::to_string(startPatternID));
    ApplySky(startPatternID);
    // Later skies glide in over a few seconds, the light with them.
    if (!GetComponent<SkyTransition>()) gameObject().AddComponent<SkyTransition>();
    for (int id = 0; id < count; ++id) {
        PatternScript* p = PatternAt(id);
        if (!p) continue;
        p->EnableTheme();
        if (id != startPatternID) p->PlaceAt({kParkedX, 0, 0});
    }
    nextPatternId = previousPatternId = startPatternID;
    // The tutorial arms its first trigger itself, when its lesson allows.
    if (!tutorial)
        if (PatternScript* start = PatternAt(startPatternID)) start->SetChainTriggerEnabled(true);
}

int PatternManager::DrawAvoiding(int a, int b, int size) {
    if (size < 3) {
        // Two ids to avoid leave nothing to draw from: take the next one in
        // list order rather than draw for ever.
        if (!warnedFewPatterns_) {
            kv::Log::Warning("random chaining needs at least three patterns, got " +
                             std::to_string(size) + ": taking them in list order");
            warnedFewPatterns_ = true;
        }
        randonNum = size > 0 ? ((b % size) + size + 1) % size : 0;
        return randonNum;
    }
    do {
        randonNum = kv::Random::Shared().Range(0, size);
    } while (randonNum == a || randonNum == b);
    return randonNum;
}

int PatternManager::RequestToGenerateRandomNumber(int _previousPatternId, int _currentPatternId,
                                                  int size) {
    return DrawAvoiding(_previousPatternId, _currentPatternId, size);
}

void PatternManager::AttachAfter(int placedId, int behindId) {
    PatternScript* placed = PatternAt(placedId);
    PatternScript* behind = PatternAt(behindId);
    if (!placed) return;
    // A single pattern cannot follow itself: moving it would pull the rails
    // from under the train. It stays where it is and the line ends there.
    if (placed != behind) {
        if (behind && behind->head.get()) placed->PlaceAt(behind->head->transform().position());
    }
    placed->SetChainTriggerEnabled(placed != behind);
}

void PatternManager::SetToNextPattern() {
    kv::Log::Info(std::string("next : ") + ModeName(PatternsGeneration));
    const int count = PatternCount();
    switch (PatternsGeneration) {
        case ePATTERN_GENERATION::Random:
            previousPatternId = currentPatternId;
            currentPatternId = nextPatternId;
            nextPatternId = DrawAvoiding(previousPatternId, currentPatternId, count);
            AttachAfter(nextPatternId, currentPatternId);
            OnRequestToResetTrack();
            RequestToEnableEffect(currentPatternId, false);
            break;
        case ePATTERN_GENERATION::Queue:
            if (count == 0) break;
            previousPatternId = nextPatternId;
            nextPatternId = nextPatternId + 1;
            if (nextPatternId >= count) {
                nextPatternId = 0;
                ++LapCount;
            }
            AttachAfter(nextPatternId, previousPatternId);
            OnRequestToResetTrack();
            break;
        default:
            break;
    }
}

void PatternManager::OnRequestToResetTrack() {
    if (PatternScript* p = PatternAt(nextPatternId)) p->ResetToFresh();
}

void PatternManager::RequestToEnableEffect(int _currentPattern, bool isTunnelEnter) {
    for (const auto& effect : particles)
        if (kv::GameObject* o = effect.get()) o->SetActive(false);
    if (kv::Random::Shared().Range(0, 100) < 51 || isTunnelEnter) return;
    int which = -1;
    if (_currentPattern == 0 || _currentPattern == 1 || _currentPattern == 3)
        which = 1;
    else if (_currentPattern == 2)
        which = 0;
    if (which < 0 || which >= static_cast<int>(particles.size())) return;
    if (kv::GameObject* o = particles[static_cast<std::size_t>(which)].get()) {
        o->SetActive(true);
        kv::Log::Info("effect on: " + o->name());
    }
}

void PatternManager::ApplySky(int patternId) {
    if (patternId < 0 || patternId >= static_cast<int>(skyboxes.size())) return;
    kv::RenderSettings* sky = gameObject().world().FindObjectOfType<kv::RenderSettings>();
    if (!sky) return;
    const PatternSky& s = skyboxes[static_cast<std::size_t>(patternId)];
    sky->skyTopColor = s.skyTopColor;
    sky->skyHorizonColor = s.skyHorizonColor;
    sky->fogColor = s.fogColor;
}

KV_REGISTER_RECORD(PatternSky) {
    t.Field("skyTopColor", &PatternSky::skyTopColor);
    t.Field("skyHorizonColor", &PatternSky::skyHorizonColor);
    t.Field("fogColor", &PatternSky::fogColor);
}

KV_REGISTER_COMPONENT(PatternManager) {
    t.Field("PatternsGeneration", &PatternManager::PatternsGeneration);
    t.Field("Patterns", &PatternManager::Patterns);
    t.Field("skyboxes", &PatternManager::skyboxes);
    t.Field("nextPatternId", &PatternManager::nextPatternId);
    t.Field("currentPatternId", &PatternManager::currentPatternId);
    t.Field("previousPatternId", &PatternManager::previousPatternId);
    t.Field("startPatternID", &PatternManager::startPatternID);
    t.Field("randonNum", &PatternManager::randonNum);
    t.Field("particles", &PatternManager::particles);
    t.Field("LapCount", &PatternManager::LapCount);
    t.Method("SetToNextPattern", &PatternManager::SetToNextPattern);
    t.Method("OnRequestToResetTrack", &PatternManager::OnRequestToResetTrack);
    t.Method("RequestToEnableEffect", &PatternManager::RequestToEnableEffect);
    t.Method("RequestToGenerateRandomNumber", &PatternManager::RequestToGenerateRandomNumber);
    t.Method("ApplySky", &PatternManager::ApplySky);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
