// Fuzz entry for the profile's "TRAINS" value: the bytes are the stored string
// in a profile kept in memory, read back by the profile owner, then one train
// is unlocked. Whatever was stored, every train must have a flag afterwards and
// what is stored must read back as the same list.

#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/core/GameManager.h"
#include "game/core/GameStates.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"

namespace kvfuzz {

using kovalane::GameManager;

int FuzzTrains(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    auto store = kv::PreferenceStore::InMemory();
    kv::Prefs::SetCurrent(store.get());
    const std::string stored(reinterpret_cast<const char*>(data), size);
    kv::Prefs::SetString(kovalane::PrefKeys::TRAINS, stored);

    GameManager profile;
    profile.GetCurrentValueFromDB();
    const int expected = kovalane::GlobalVariables::iTotalTrainsAvalaiable;
    KVFUZZ_CHECK(static_cast<int>(GameManager::TRAINS.size()) >= expected);
    KVFUZZ_CHECK(kv::Prefs::GetString(kovalane::PrefKeys::TRAINS) == GameManager::allTrainIDs);

    // A repaired string reads back unchanged: the repair is done once, not at every start.
    const std::vector<std::string> first = GameManager::TRAINS;
    GameManager again;
    again.GetCurrentValueFromDB();
    if (GameManager::allTrainIDs != stored) KVFUZZ_CHECK(GameManager::TRAINS == first);

    // Unlocking any index, in range or not, never reaches outside the list.
    const int index = size ? static_cast<int>(data[0] % 16) - 4 : 0;
    GameManager::RequestToUnlockTrain(index, kovalane::GAME_STATE::TRAIN_SELECTION);
    if (index >= 0 && index < static_cast<int>(GameManager::TRAINS.size()))
        KVFUZZ_CHECK(GameManager::TRAINS[index] == "1");

    GameManager::TRAINS.clear();
    GameManager::allTrainIDs.clear();
    kv::Prefs::SetCurrent(nullptr);
    return 0;
}

}  // namespace kvfuzz
