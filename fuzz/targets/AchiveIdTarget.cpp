// Fuzz entry for the profile's "ACHIVE_ID" value: the bytes are the stored
// string, read back by the achievement slots. Afterwards there are exactly ten
// slots, each "0" or "1" when a repair was needed, and the store agrees.

#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/AchivementHandler.h"

namespace kvfuzz {

using kovalane::AchivementHandler;

int FuzzAchiveId(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    auto store = kv::PreferenceStore::InMemory();
    kv::Prefs::SetCurrent(store.get());
    const std::string stored(reinterpret_cast<const char*>(data), size);
    kv::Prefs::SetString(kovalane::PrefKeys::ACHIVE_ID, stored);

    AchivementHandler slots;
    slots.SetToInitialValue();
    KVFUZZ_CHECK(static_cast<int>(slots.ACHIVE_ID.size()) == AchivementHandler::kSlots);
    const std::string now = kv::Prefs::GetString(kovalane::PrefKeys::ACHIVE_ID);
    if (now != stored) {
        KVFUZZ_CHECK(now == slots.allAchiveIDs);
        for (const std::string& state : slots.ACHIVE_ID) KVFUZZ_CHECK(state == "0" || state == "1");
    }
    // What was stored reads back as the same slots.
    AchivementHandler again;
    again.SetToInitialValue();
    KVFUZZ_CHECK(again.ACHIVE_ID == slots.ACHIVE_ID);

    // Marking any slot, in range or not, never reaches outside the list.
    const int slot = size ? static_cast<int>(data[0] % 16) - 3 : 0;
    slots.SetCurrentValueToDB(slot, 0, std::string(kovalane::PrefKeys::stationCount));
    KVFUZZ_CHECK(static_cast<int>(slots.ACHIVE_ID.size()) == AchivementHandler::kSlots);

    kv::Prefs::SetCurrent(nullptr);
    return 0;
}

}  // namespace kvfuzz
