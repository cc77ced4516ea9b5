// The scene's level number and reward table. Rewards are worked out once,
// in single precision, from the three-star reward: half and 85 % of it,
// rounded up.

#include "game/run/LevelData.h"

#include <cmath>

#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

namespace {
kv::LazyInstance<LevelData> sInstance;
}

LevelData* LevelData::Instance() {
    return sInstance.Get();
}
void LevelData::SetInstance(LevelData* data) {
    sInstance.Set(data);
}

void LevelData::OnCreate() {
    CalculateRewardsForLevel();
}

void LevelData::CalculateRewardsForLevel() {
    const float most = static_cast<float>(_iMaximumRewards);
    mi_CoinReward1 = static_cast<int>(std::ceil(most * 0.5f));
    mi_CoinReward2 = static_cast<int>(std::ceil(most * 0.85f));
    mi_CoinReward3 = _iMaximumRewards;
}

KV_REGISTER_COMPONENT(LevelData) {
    t.Field("mf_TimeInSec", &LevelData::mf_TimeInSec);
    t.Field("mi_Level", &LevelData::mi_Level);
    t.Field("_iMaximumRewards", &LevelData::_iMaximumRewards);
    t.Field("mi_CoinReward1", &LevelData::mi_CoinReward1);
    t.Field("mi_CoinReward2", &LevelData::mi_CoinReward2);
    t.Field("mi_CoinReward3", &LevelData::mi_CoinReward3);
    t.Method("CalculateRewardsForLevel", &LevelData::CalculateRewardsForLevel);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
