#pragma once
// The scene's level number (1 is the tutorial) with its coin rewards and, for
// the endless mode, the seconds allowed to reach each pattern's station.

#include <vector>

#include "engine/scene/Component.h"

namespace kovalane {

class LevelData : public kv::Component {
public:
    static LevelData* Instance();
    static void SetInstance(LevelData* data);

    std::vector<int> mf_TimeInSec;
    int mi_Level = 0;
    int _iMaximumRewards = 0;
    int mi_CoinReward1 = 0;
    int mi_CoinReward2 = 0;
    int mi_CoinReward3 = 0;

    void CalculateRewardsForLevel();

protected:
    void OnCreate() override;
};

}  // namespace kovalane
