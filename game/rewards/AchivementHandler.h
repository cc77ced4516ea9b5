#pragma once
// Ten achievement slots, each watching one of the profile's running counters
// (stations stopped at, kilometres driven, train unlocks). A counter that
// passes a slot's target unlocks it for good, pays its coins and starts again
// from zero.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace kovalane {

class AchivementHandler : public kv::Component {
public:
    static constexpr int kSlots = 10;
    static AchivementHandler* Instance();

    std::vector<int> achivementTask = std::vector<int>(kSlots, 0);
    std::vector<int> achivementReward = std::vector<int>(kSlots, 0);
    std::vector<std::string> ACHIVE_ID;
    std::string allAchiveIDs;
    std::vector<std::string> currentAchiveID;

    void SetToInitialValue();
    void SetInitialValueToProfileStore();
    void GetCurrentValueFromDB();
    void SetCurrentValueToDB(int pIndex, int reward, std::string currentStoreKey);
    void RequestToAddReward(int reward, std::string currentStoreKey);

    /// What the achievements page shows of a slot: the counter it watches
    /// ("stationCount", "distance" or "unlockTrain"), that counter's value now,
    /// and whether the slot is unlocked. Slots out of range read as locked at 0.
    static std::string_view CounterKeyOf(int slot);
    static int ProgressOf(int slot);
    bool IsUnlocked(int slot) const;

protected:
    void OnStart() override;
    void Step() override;

private:
    void Store();
};

}  // namespace kovalane
