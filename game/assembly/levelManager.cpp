// levelManager: the career levels' track, laid from a recipe of patterns.
//
// What it is for: "Game_levels" holds the same kind of patterns as the
// endless line, all switched off. A level is a recipe such as
// "tn0,tn8,ts2": two letters and a pattern number per stretch; "tn" runs
// past that pattern's station, "ts" stops there and counts as one of the
// level's stations. The first stretch lies where the scene put it; each
// next one is attached at the head of the last when the train crosses the
// last one's chaining trigger, until the recipe is used up. At the start it
// also hands the level's time limit, star thresholds and coin rewards to
// the timer, the run controller and the level data.
//
// The one decision: patterns are moved, never copied. A pattern named twice
// in a recipe is the same object laid again further on, so a reused one is
// put back to its fresh state first (its station, signals and crossings were
// spent the first time round) or its second station could never be reached.
//
// It never indexes past its lists: a level number outside the recipes plays
// the nearest level, and a malformed token is skipped with one log line
// (the content validator refuses both before the game ships).

#include "game/assembly/levelManager.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/SkyTransition.h"
#include "game/core/GlobalVariables.h"
#include "game/levels/levelselectionNew.h"
#include "game/run/GamePlayManager.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/LevelData.h"

namespace kovalane {

bool levelManager::LevelMode = false;
int levelManager::stationsreached = 0;

namespace {

kv::Ref<levelManager> sMee;

// Every comma splits, so "" is one empty stretch and "a,,b" has three.
std::vector<std::string> SplitRecipe(const std::string& recipe) {
    std::vector<std::string> tokens(1);
    for (char c : recipe) {
        if (c == ',')
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    return tokens;
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

levelManager* levelManager::mee() {
    return sMee.get();
}
void levelManager::SetMee(levelManager* builder) {
    sMee = builder;
}

int levelManager::LevelIndexFor(int levelNumber, int count) {
    if (count <= 0) return 0;
    if (levelNumber < 1) return 0;
    if (levelNumber > count) return count - 1;
    return levelNumber - 1;
}

bool levelManager::IsStationToken(const std::string& token) {
    return token.find("ts") != std::string::npos;
}

bool levelManager::ParseToken(const std::string& token, std::string* kind, int* pattern) {
    if (token.size() < 3 || token.size() > 11) return false;
    long value = 0;
    for (std::size_t i = 2; i < token.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) return false;
        value = value * 10 + (token[i] - '0');
        if (value > 1000000) return false;
    }
    *kind = token.substr(0, 2);
    *pattern = static_cast<int>(value);
    return true;
}

PatternScript* levelManager::PatternAt(int id) const {
    const kv::Ref<PatternScript>* ref = At(LevelsData, id);
    return ref ? ref->get() : nullptr;
}

void levelManager::OnStart() {
    SetMee(this);
    LevelMode = true;
    previousPatternId = preId = 0;
    for (const kv::Ref<PatternScript>& p : LevelsData)
        if (PatternScript* pattern = p.get()) pattern->gameObject().SetActive(false);
    stationsreached = 0;
    NumofStations = 0;
    tracknum = 0;
    built_.assign(LevelsData.size(), false);
    laidAny_ = false;

    const int count = static_cast<int>(levelString.size());
    levelIndex = LevelIndexFor(GlobalVariables::iCurrentLevel, count);
    if (count == 0)
        LogWarning("no level recipes: the level has no track");
    else if (levelIndex + 1 != GlobalVariables::iCurrentLevel)
        LogWarning("level " + std::to_string(GlobalVariables::iCurrentLevel) +
                   " has no recipe; playing level " + std::to_string(levelIndex + 1));
    // The result of the run is stored under the level actually played.
    levelselectionNew::OpenLevelNUm = levelIndex;

    textSplit = count ? SplitRecipe(levelString[static_cast<std::size_t>(levelIndex)])
                      : std::vector<std::string>{};
    for (const std::string& token : textSplit) {
        kv::Log::Info(token);
        // Only a stretch that can be laid counts: a station that never comes
        // would leave the level impossible to complete.
        std::string kind;
        int k = 0;
        if (IsStationToken(token) && ParseToken(token, &kind, &k) && PatternAt(k)) ++NumofStations;
    }
    totaltracks = static_cast<int>(textSplit.size());
    kv::Log::Info(std::to_string(NumofStations) + " : NumofStations");
    TellTheRun();
    NextTrackCreate();
}

void levelManager::TellTheRun() {
    if (const int* seconds = At(levelTimeInSec, levelIndex))
        if (GameTimerHandler* timer = GameTimerHandler::Instance()) timer->UpdateTime(*seconds);
    if (const int* total = At(levelXP, levelIndex)) {
        int xp1 = 0, xp2 = 0, xp3 = 0;
        levelselectionNew::StarThresholds(*total, &xp1, &xp2, &xp3);
        // The run controller copies the chosen level's thresholds from the
        // level list; a level started without that page gets them here too.
        levelselectionNew::mi_XP1 = xp1;
        levelselectionNew::mi_XP2 = xp2;
        levelselectionNew::mi_XP3 = xp3;
        // It may still be asleep until the train is built: search inactive ones.
        kv::World* world = kv::World::Current();
        if (GamePlayManager* run =
                world ? world->FindObjectOfType<GamePlayManager>(true) : nullptr) {
            run->requiredXP1 = xp1;
            run->requiredXP2 = xp2;
            run->requiredXP3 = xp3;
        }
    }
    if (const int* reward = At(levelMaxRewards, levelIndex))
        if (LevelData* data = LevelData::Instance()) {
            data->_iMaximumRewards = *reward;
            data->CalculateRewardsForLevel();
        }
}

bool levelManager::MarkLaid(int k) {
    // Sized here too: a stretch may be asked for before the level has started.
    if (built_.size() < LevelsData.size()) built_.resize(LevelsData.size(), false);
    const bool before = built_[static_cast<std::size_t>(k)];
    built_[static_cast<std::size_t>(k)] = true;
    laidAny_ = true;
    return before;
}

bool levelManager::NextValidToken(std::string* kind, int* pattern) {
    while (tracknum < static_cast<int>(textSplit.size())) {
        const std::string& token = textSplit[static_cast<std::size_t>(tracknum)];
        if (ParseToken(token, kind, pattern) && PatternAt(*pattern)) return true;
        LogWarning("level " + std::to_string(levelIndex + 1) + ": token \"" + token +
                   "\" names no pattern; skipped");
        ++tracknum;
    }
    return false;
}

void levelManager::NextTrackCreate() {
    kv::Log::Info(std::to_string(tracknum) + " : trackn");
    std::string kind;
    int k = 0;
    if (!NextValidToken(&kind, &k)) {
        kv::Log::Info(" no more tracks ");
        return;
    }
    preId = previousPatternId;
    kv::Log::Info("token " + textSplit[static_cast<std::size_t>(tracknum)] + " kind " + kind +
                  " pattern " + std::to_string(k));
    PatternScript* p = PatternAt(k);
    const bool first = !laidAny_;
    if (MarkLaid(k)) p->ResetToFresh();

    // Placed before it wakes, so its rails and volumes are read where they belong.
    if (!first)
        if (PatternScript* behind = PatternAt(previousPatternId); behind && behind->head.get())
            p->PlaceAt(behind->head->transform().position());
    p->EnableTheme();
    ApplySky(k);
    UseStation(*p, kind != "tn");
    p->SetChainTriggerEnabled(true);
    ++tracknum;
    previousPatternId = k;
    kv::Log::Info("new id " + std::to_string(k) + " previous id " + std::to_string(preId));
}

void levelManager::createtrainTracks() {
    std::string kind;
    int k = 0;
    if (!NextValidToken(&kind, &k)) return;
    PatternScript* p = PatternAt(k);
    MarkLaid(k);
    p->EnableTheme();
    p->SetChainTriggerEnabled(true);
    UseStation(*p, kind != "tn");
    previousPatternId = k;
    ++tracknum;
}

void levelManager::UseStation(PatternScript& p, bool inUse) {
    PatternStationInfo& station = p._stationInfo;
    kv::BoxCollider* trigger = station._StationTrigger.get();
    if (!trigger) return;
    // The station's group sits two levels above its stop volume; in a
    // shallower pattern the climb stops below the pattern's root, so a
    // station out of use never hides the whole pattern.
    kv::GameObject* root = &p.gameObject();
    kv::GameObject* group = &trigger->gameObject();
    for (int up = 0; up < 2; ++up) {
        kv::GameObject* parent = group->parent();
        if (!parent || parent == root) break;
        group = parent;
    }
    group->SetActive(inUse);
    if (inUse) return;
    // Running past: nothing of the stop may hold the train or arm a stop.
    trigger->setEnabled(false);
    if (kv::GameObject* o = station._StationStopPoint.get()) o->SetActive(false);
    if (kv::GameObject* o = station._StationRoadBlocker.get()) o->SetActive(false);
}

void levelManager::ApplySky(int patternId) {
    const PatternSky* s = At(skyboxes, patternId);
    if (!s) return;
    kv::RenderSettings* sky = gameObject().world().FindObjectOfType<kv::RenderSettings>();
    if (!sky) return;
    sky->skyTopColor = s->skyTopColor;
    sky->skyHorizonColor = s->skyHorizonColor;
    sky->fogColor = s->fogColor;
    // As on the endless line, a level's dusk or night glides in over a few
    // seconds and the sun and the shade follow it.
    if (!GetComponent<SkyTransition>()) gameObject().AddComponent<SkyTransition>();
}

KV_REGISTER_COMPONENT(levelManager) {
    t.StaticField("LevelMode", &levelManager::LevelMode);
    t.StaticField("stationsreached", &levelManager::stationsreached);
    t.Field("LevelsData", &levelManager::LevelsData);
    t.Field("levelString", &levelManager::levelString);
    t.Field("skyboxes", &levelManager::skyboxes);
    t.Field("levelTimeInSec", &levelManager::levelTimeInSec);
    t.Field("levelXP", &levelManager::levelXP);
    t.Field("levelMaxRewards", &levelManager::levelMaxRewards);
    t.Field("textSplit", &levelManager::textSplit);
    t.Field("tracknum", &levelManager::tracknum);
    t.Field("totaltracks", &levelManager::totaltracks);
    t.Field("NumofStations", &levelManager::NumofStations);
    t.Field("previousPatternId", &levelManager::previousPatternId);
    t.Field("preId", &levelManager::preId);
    t.Field("levelIndex", &levelManager::levelIndex);
    t.Method("NextTrackCreate", &levelManager::NextTrackCreate);
    t.Method("createtrainTracks", &levelManager::createtrainTracks);
    t.OnReset([] { sMee = nullptr; });
}

}  // namespace kovalane
