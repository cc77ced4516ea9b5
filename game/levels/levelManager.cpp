// The level mode flag, kept apart so that the front end can set it before
// any level scene exists.

#include "game/levels/levelManager.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

bool levelManager::LevelMode = false;

KV_REGISTER_STATIC(levelManager) {
    t.StaticField("LevelMode", &levelManager::LevelMode);
}

}  // namespace kovalane
