#include "game/run/GamePlayManager.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

bool GamePlayManager::goingSlow = false;
bool GamePlayManager::goingSpeed = false;
bool GamePlayManager::crowdSnd = false;

KV_REGISTER_COMPONENT(GamePlayManager) {
    t.StaticField("goingSlow", &GamePlayManager::goingSlow);
    t.StaticField("goingSpeed", &GamePlayManager::goingSpeed);
    t.StaticField("crowdSnd", &GamePlayManager::crowdSnd);
}

}  // namespace kovalane
