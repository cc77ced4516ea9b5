/*
 * Turns three running counters (stations, distance, train unlocks) into coin rewards, one per
 * slot. OnStart loads the slot states, a list of "0" and "1" strings kept in preferences as one
 * '#'-joined string, or creates it when the key is absent. Step then compares each locked slot's
 * counter with its target; a slot that passes spends the counter, is marked, pays its coins and
 * has the whole list saved again. Step does nothing until the list holds exactly kSlots states, so
 * loading has to come first.
 */
#include "game/rewards/AchivementHandler.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "game/core/CoinLedger.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"

namespace kovalane {
namespace {

kv::LazyInstance<AchivementHandler> g_instance;

// Starting with one empty piece keeps back() valid, and n separators give n + 1 pieces: "1##0"
// yields "1", "" and "0", while an empty string yields a single empty piece.
std::vector<std::string> SplitHash(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '#')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Which counter each slot watches: the profile owner's field and its key.
enum class Counter { Stations, Distance, Unlocks };
// Indexed by slot. Saved states are matched by position too, so reordering entries would attach a
// player's old unlocks to different counters.
constexpr Counter kSlotCounter[AchivementHandler::kSlots] = {
    Counter::Stations, Counter::Distance, Counter::Stations, Counter::Stations, Counter::Unlocks,
    Counter::Distance, Counter::Unlocks,  Counter::Distance, Counter::Stations, Counter::Stations};

// Callers dereference the result unchecked, so a new Counter value needs a case here as well as in
// CounterKey.
int* CounterField(GameManager& gm, Counter c) {
    switch (c) {
        case Counter::Stations:
            return &gm.stationCount;
        case Counter::Distance:
            return &gm.distance;
        case Counter::Unlocks:
            return &gm.unlockTrain;
    }
    return nullptr;
}

std::string_view CounterKey(Counter c) {
    switch (c) {
        case Counter::Stations:
            return PrefKeys::stationCount;
        case Counter::Distance:
            return PrefKeys::distance;
        case Counter::Unlocks:
            return PrefKeys::unlockTrain;
    }
    return {};
}

}  // namespace

AchivementHandler* AchivementHandler::Instance() {
    return g_instance.Get();
}

std::string_view AchivementHandler::CounterKeyOf(int slot) {
    if (slot < 0 || slot >= kSlots) return {};
    return CounterKey(kSlotCounter[slot]);
}

// The live field wins over the stored value; preferences are read only when no GameManager exists.
int AchivementHandler::ProgressOf(int slot) {
    if (slot < 0 || slot >= kSlots) return 0;
    if (GameManager* gm = GameManager::Instance()) return *CounterField(*gm, kSlotCounter[slot]);
    return kv::Prefs::GetInt(CounterKey(kSlotCounter[slot]));
}

bool AchivementHandler::IsUnlocked(int slot) const {
    return slot >= 0 && slot < static_cast<int>(ACHIVE_ID.size()) &&
           ACHIVE_ID[static_cast<std::size_t>(slot)] == "1";
}

void AchivementHandler::OnStart() {
    SetToInitialValue();
}

void AchivementHandler::SetToInitialValue() {
    if (kv::Prefs::HasKey(PrefKeys::ACHIVE_ID))
        GetCurrentValueFromDB();
    else
        SetInitialValueToProfileStore();
}

void AchivementHandler::SetInitialValueToProfileStore() {
    for (int i = 0; i < kSlots; ++i) ACHIVE_ID.push_back("0");
    Store();
}

void AchivementHandler::GetCurrentValueFromDB() {
    ACHIVE_ID.clear();
    allAchiveIDs = kv::Prefs::GetString(PrefKeys::ACHIVE_ID);
    currentAchiveID = SplitHash(allAchiveIDs);
    for (const std::string& piece : currentAchiveID) ACHIVE_ID.push_back(piece);
    // Every slot must have a state; a damaged or older save with more or fewer
    // pieces would send the check past the end of the list. Repair and store it.
    if (static_cast<int>(ACHIVE_ID.size()) != kSlots) {
        kv::Log::Info("ACHIVE_ID held " + std::to_string(ACHIVE_ID.size()) +
                      " slots; repaired to " + std::to_string(kSlots));
        // Resizing cuts extra pieces or pads with "0", and the loop locks whatever is not "1":
        // "1#0#x" becomes "1", "0", "0" and then seven more zeros.
        ACHIVE_ID.resize(kSlots, "0");
        for (std::string& state : ACHIVE_ID)
            if (state != "1") state = "0";
        Store();
    }
}

void AchivementHandler::Store() {
    // Trailing separators are trimmed because SplitHash would read "1#0#" as three pieces, and the
    // slot count would no longer match on the next load.
    std::string joined;
    for (const std::string& s : ACHIVE_ID) joined += s + "#";
    while (!joined.empty() && joined.back() == '#') joined.pop_back();
    allAchiveIDs = joined;
    kv::Prefs::SetString(PrefKeys::ACHIVE_ID, allAchiveIDs);
}

void AchivementHandler::Step() {
    GameManager* gm = GameManager::Instance();
    if (!gm || static_cast<int>(ACHIVE_ID.size()) != kSlots) return;
    // Slots sharing a counter compete in slot order. With a target of 5, a count of 5 is not
    // enough and 6 unlocks; the counter then drops to 0, so a later slot on it must wait for fresh
    // progress unless its target is negative.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (ACHIVE_ID[slot] != "0") continue;
        const Counter c = kSlotCounter[slot];
        int* counter = CounterField(*gm, c);
        const int target =
            slot < static_cast<int>(achivementTask.size()) ? achivementTask[slot] : 0;
        if (*counter <= target) continue;
        *counter = 0;
        const int reward =
            slot < static_cast<int>(achivementReward.size()) ? achivementReward[slot] : 0;
        SetCurrentValueToDB(slot, reward, std::string(CounterKey(c)));
    }
}

void AchivementHandler::SetCurrentValueToDB(int pIndex, int reward, std::string currentStoreKey) {
    if (pIndex < 0 || pIndex >= static_cast<int>(ACHIVE_ID.size())) return;
    // Marked before Store runs, so the saved string already includes this unlock.
    ACHIVE_ID[pIndex] = "1";
    kv::Log::Info("RequestToUnlockAchievement");
    RequestToAddReward(reward, currentStoreKey);
    Store();
}

void AchivementHandler::RequestToAddReward(int reward, std::string currentStoreKey) {
    // Coins are written before anything else, so a crash right after cannot lose them.
    CoinLedger::Add(reward, "achievement " + currentStoreKey);
    kv::Prefs::SetInt(PrefKeys::totalCoinsLDB,
                      SaturatingAdd(kv::Prefs::GetInt(PrefKeys::totalCoinsLDB), reward));
    // Step has already zeroed the live field; this clears the stored copy, so the spent progress
    // does not remain in preferences.
    kv::Prefs::SetInt(currentStoreKey, 0);
}

KV_REGISTER_COMPONENT(AchivementHandler) {
    t.Field("achivementTask", &AchivementHandler::achivementTask);
    t.Field("achivementReward", &AchivementHandler::achivementReward);
    t.Field("ACHIVE_ID", &AchivementHandler::ACHIVE_ID);
    t.Field("allAchiveIDs", &AchivementHandler::allAchiveIDs);
    t.Field("currentAchiveID", &AchivementHandler::currentAchiveID);
    t.Method("SetToInitialValue", &AchivementHandler::SetToInitialValue);
    t.Method("SetInitialValueToProfileStore", &AchivementHandler::SetInitialValueToProfileStore);
    t.Method("GetCurrentValueFromDB", &AchivementHandler::GetCurrentValueFromDB);
    t.Method("SetCurrentValueToDB", &AchivementHandler::SetCurrentValueToDB);
    t.Method("RequestToAddReward", &AchivementHandler::RequestToAddReward);
}

}  // namespace kovalane
