// The career track builder's shared state. The builder itself (recipes,
// patterns, station count) is filled in with the career levels.

#include "game/assembly/levelManager.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

bool levelManager::LevelMode = false;
int levelManager::stationsreached = 0;

namespace {
kv::Ref<levelManager> sMee;
}

levelManager* levelManager::mee() {
    return sMee.get();
}
void levelManager::SetMee(levelManager* builder) {
    sMee = builder;
}

KV_REGISTER_COMPONENT(levelManager) {
    t.StaticField("LevelMode", &levelManager::LevelMode);
    t.StaticField("stationsreached", &levelManager::stationsreached);
    t.Field("NumofStations", &levelManager::NumofStations);
    t.OnReset([] { sMee = nullptr; });
}

}  // namespace kovalane
