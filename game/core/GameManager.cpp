// The profile object. Two things matter more than anything else here:
// - Every coin and every owned train is written to the store before the call
//   returns, so a crash or a kill right after cannot lose it.
// - The stored formats ("TRAINS" as "1#0#0#0#0#0#0", the counters) are the
//   save-file contract; repairs only ever pad what is missing.

#include "game/core/GameManager.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "game/core/CoinLedger.h"
#include "game/core/Coins.h"
#include "game/core/GameStates.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/TrainSelectionHandler.h"

namespace kovalane {

// These statics belong to the process, not to one component, so they keep their values when a
// scene load brings in another GameManager. Code that refills them has to allow for what is
// already there.
int GameManager::totalCoins = 0;
int GameManager::pathIndex = 0;
std::vector<std::string> GameManager::TRAINS;
std::string GameManager::allTrainIDs;
int GameManager::multiplayerEntryFee = 0;

namespace {

kv::LazyInstance<GameManager> g_instance;
// Set by the first GameManager created and asked before g_instance, so a duplicate in a reloaded
// scene can't take the survivor's place.
kv::Ref<GameManager> g_survivor;

// Cuts at each '#' and keeps empty pieces: "1#0" gives "1" and "0", "1#" gives "1" and an empty
// piece, and an empty string gives one empty piece.
std::vector<std::string> SplitHash(const std::string& s) {
    std::vector<std::string> out;
    std::string piece;
    for (char c : s) {
        if (c == '#') {
            out.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no '#' after it, so the loop alone would drop it.
    out.push_back(piece);
    return out;
}

// The garage refreshes its stands when a train changes hands.
void AskGarageToRefresh() {
    kv::World* world = kv::World::Current();
    // Unlocking also works with no world or no garage present; the refresh is then skipped.
    if (!world) return;
    if (TrainSelectionHandler* garage = world->FindObjectOfType<TrainSelectionHandler>())
        garage->ResetData();
}

}  // namespace

GameManager* GameManager::Instance() {
    if (GameManager* survivor = g_survivor.get()) return survivor;
    return g_instance.Get();
}

// The first object becomes the survivor. A later one asks for its own destruction but still runs
// the rest of the method: it reads the store into its own fields and hands the counters to the
// survivor.
void GameManager::OnCreate() {
    // Read before g_survivor can be set below, so on the first start this stays null and the
    // copying step at the end is skipped.
    GameManager* survivor = g_survivor.get();
    if (survivor && survivor != this) {
        gameObject().world().Destroy(&gameObject());
    } else {
        gameObject().world().MarkSurvivesLoad(&gameObject());
        g_survivor = this;
        g_instance.Set(this);
    }
    // The callbacks capture this object. As the first registration of a state wins, those of a
    // later duplicate are ignored and the registry keeps pointing at the survivor.
    GameStates::RegisterStates(GAME_STATE::MAIN_MENU, [this] { MainMenu(); });
    GameStates::RegisterStates(GAME_STATE::STORE_PAGE, [this] { StorePage(); });
    GameStates::RegisterStates(GAME_STATE::SETTINGS_PAGE, [this] { SettingPage(); });
    GameStates::RegisterStates(GAME_STATE::TRAIN_SELECTION, [this] { TrainSelectionPage(); });
    GameStates::RegisterStates(GAME_STATE::MODE_SELECTION, [this] { ModeSelectionPage(); });
    GetFromProfileStore();
    // The survivor keeps the in-memory counters the rest of the game reads, so
    // a reload of this scene refreshes them there too.
    if (survivor && survivor != this) {
        // GetFromProfileStore filled the duplicate's members, not the survivor's. A new per-object
        // value read from the store needs a line here too, or the survivor keeps its old one after
        // a reload.
        survivor->stationCount = stationCount;
        survivor->distance = distance;
        survivor->unlockTrain = unlockTrain;
        survivor->iShareRateCounter = iShareRateCounter;
        survivor->currentTrainIDs = currentTrainIDs;
    }
    kv::Screen::SetNeverSleep(true);
}

// Runs in a fixed order: first-start defaults, then the trains list, then the counters, and last
// the menu state. The defaults come first so that the reads below find them.
void GameManager::GetFromProfileStore() {
    SetToProfileStore();
    if (kv::Prefs::HasKey(PrefKeys::TRAINS))
        GetCurrentValueFromDB();
    else
        SetInitialValueToProfileStore();
    // Takes the stored balance as it is, which also ends any difference the race entry fee left
    // between the copy and the store.
    totalCoins = kv::Prefs::GetInt(PrefKeys::totalCoins);
    stationCount = kv::Prefs::GetInt(PrefKeys::stationCount);
    iShareRateCounter = kv::Prefs::GetInt(PrefKeys::iShareRateCounter);
    distance = kv::Prefs::GetInt(PrefKeys::distance);
    unlockTrain = kv::Prefs::GetInt(PrefKeys::unlockTrain);
    GameStates::SetCurrentStateTO(GAME_STATE::MAIN_MENU);
}

void GameManager::SetToProfileStore() {
    // PlayerPref reads 0 until the first start has been handled, and the -1 written below marks it
    // as done. The marker goes last, so it is not set before the counters are. Coins and trains
    // aren't touched here.
    if (kv::Prefs::GetInt(PrefKeys::PlayerPref) != 0) return;
    kv::Prefs::SetInt(PrefKeys::iShareRateCounter, 0);
    kv::Prefs::SetInt(PrefKeys::stationCount, 0);
    kv::Prefs::SetInt(PrefKeys::distance, 0);
    kv::Prefs::SetInt(PrefKeys::unlockTrain, 0);
    kv::Prefs::SetInt(PrefKeys::PlayerPref, -1);
}

void GameManager::GetCurrentValueFromDB() {
    // TRAINS is static and may still hold the list from an earlier load; without the clear, seven
    // flags would grow to fourteen.
    TRAINS.clear();
    allTrainIDs = kv::Prefs::GetString(PrefKeys::TRAINS);
    if (allTrainIDs.empty()) {
        // Nothing to pad: an empty string would leave the starting train's own
        // flag empty. It is the first start's value again, the starter owned.
        kv::Log::Info("TRAINS was empty; repaired to the first start's trains");
        // This call appends, and it gives exactly seven flags here because TRAINS was cleared
        // above. It doesn't set currentTrainIDs, so that is copied afterwards.
        SetInitialValueToProfileStore();
        currentTrainIDs = TRAINS;
        return;
    }
    currentTrainIDs = SplitHash(allTrainIDs);
    for (const std::string& piece : currentTrainIDs) TRAINS.push_back(piece);
    // A short string (an older or damaged save) would leave trains without a
    // flag; pad them as not owned and store the repaired form.
    const int expected = GlobalVariables::iTotalTrainsAvalaiable;
    // With 7 expected, a stored "1#0#1" becomes "1#0#1#0#0#0#0", keeping the flags it had. A list
    // that is already long enough is neither cut nor written back.
    if (static_cast<int>(TRAINS.size()) < expected) {
        kv::Log::Info("TRAINS held " + std::to_string(TRAINS.size()) + " of " +
                      std::to_string(expected) + " trains; padded with 0");
        while (static_cast<int>(TRAINS.size()) < expected) TRAINS.push_back("0");
        currentTrainIDs = TRAINS;
        allTrainIDs = JoinTrains(TRAINS);
        kv::Prefs::SetString(PrefKeys::TRAINS, allTrainIDs);
    }
}

// Appends one owned train and six that are not owned, then stores "1#0#0#0#0#0#0". The seven
// entries match the initial iTotalTrainsAvalaiable, and the caller has to start from an empty
// TRAINS to get just these.
void GameManager::SetInitialValueToProfileStore() {
    TRAINS.push_back("1");
    for (int i = 0; i < 6; ++i) TRAINS.push_back("0");
    allTrainIDs = JoinTrains(TRAINS);
    kv::Prefs::SetString(PrefKeys::TRAINS, allTrainIDs);
}

std::string GameManager::JoinTrains(const std::vector<std::string>& trains) {
    std::string joined;
    // Every entry gets a "#" and the loop below strips them from the end: "1" and "0" make "1#0#",
    // then "1#0". Empty entries at the end vanish with them, and an empty list gives an empty
    // string.
    for (const std::string& t : trains) joined += t + "#";
    while (!joined.empty() && joined.back() == '#') joined.pop_back();
    return joined;
}

// Marks a train as owned in memory, then in the store, then tells the garage. Any state other than
// TRAIN_SELECTION returns at once with nothing changed.
void GameManager::SetCurrentValueToDB(int pIndex, GAME_STATE _gState) {
    if (_gState != GAME_STATE::TRAIN_SELECTION) return;
    if (pIndex < 0 || pIndex >= static_cast<int>(TRAINS.size())) {
        kv::Log::Info("no train " + std::to_string(pIndex) + " to unlock; nothing changed");
        return;
    }
    TRAINS[pIndex] = "1";
    allTrainIDs = JoinTrains(TRAINS);
    kv::Prefs::SetString(PrefKeys::TRAINS, allTrainIDs);
    // Comes after the flag is in TRAINS and in the store, so a garage that reads either one sees
    // the new owner state.
    AskGarageToRefresh();
    // Only trains 1 and 4 count towards unlockTrain, 10 each, so unlocking both from 0 gives 20.
    // The counter is a member, so this static method has to reach it through Instance().
    if (pIndex == 4 || pIndex == 1) {
        if (GameManager* profile = Instance()) {
            profile->unlockTrain = SaturatingAdd(profile->unlockTrain, 10);
            kv::Prefs::SetInt(PrefKeys::unlockTrain, profile->unlockTrain);
        }
    }
}

// Checks cost and index, takes the coins, then unlocks. The index check must stay ahead of
// TrySpend: SetCurrentValueToDB also refuses a bad index, but by then the price would be gone.
bool GameManager::Purchase(int buyCost, int _trainID, GAME_STATE _gState, bool logRefusal) {
    if (buyCost < 0) {
        kv::Log::Info("refused a train purchase with a negative cost " + std::to_string(buyCost));
        return false;
    }
    if (_trainID < 0 || _trainID >= static_cast<int>(TRAINS.size())) {
        kv::Log::Info("no train " + std::to_string(_trainID) + " to buy; nothing changed");
        return false;
    }
    if (!CoinLedger::TrySpend(buyCost, "train " + std::to_string(_trainID))) {
        // logRefusal governs only this extra line; the ledger logs the uncovered price either way.
        if (logRefusal) kv::Log::Info("Sorry.........");
        return false;
    }
    SetCurrentValueToDB(_trainID, _gState);
    return true;
}

void GameManager::RequestToBuyTrain(int buyCost, int _trainID, GAME_STATE _gState) {
    Purchase(buyCost, _trainID, _gState, true);
}

// Differs from RequestToBuyTrain only in leaving out the extra log line when the coins don't
// suffice.
void GameManager::BuyTrain(int buyCost, int _trainID, GAME_STATE _gState) {
    Purchase(buyCost, _trainID, _gState, false);
}

// Unlocks without touching the coin balance.
void GameManager::RequestToUnlockTrain(int _trainID, GAME_STATE _gState) {
    SetCurrentValueToDB(_trainID, _gState);
}

// The fee is taken here and only here: the race start takes nothing more.
void GameManager::RequestTopayEntryFee(int buyCost, int /*mpVersion*/, int pindex) {
    if (buyCost < 0) {
        kv::Log::Info("refused a race entry fee below 0: " + std::to_string(buyCost));
        return;
    }
    // The copy keeps the balance the race was entered with (see CoinLedger.h).
    if (!CoinLedger::TrySpend(buyCost, "race entry fee", CoinLedger::Copy::UntilNextChange)) return;
    // Reached only once the fee has been taken. A refused fee leaves multiplayerEntryFee and
    // pathIndex as they were and loads no scene.
    multiplayerEntryFee = buyCost;
    pathIndex = pindex;
    kv::Scenes::Load("TrainSelectionPage");
}

namespace {
// Clears both holders together; if either were left, Instance() could still hand out the object
// from before the reset.
void ResetSurvivor() {
    g_survivor.reset();
    g_instance.Set(nullptr);
}
}  // namespace

KV_REGISTER_COMPONENT(GameManager) {
    t.StaticField("totalCoins", &GameManager::totalCoins);
    t.StaticField("pathIndex", &GameManager::pathIndex);
    t.StaticField("TRAINS", &GameManager::TRAINS);
    t.StaticField("allTrainIDs", &GameManager::allTrainIDs);
    t.StaticField("multiplayerEntryFee", &GameManager::multiplayerEntryFee);
    t.Field("isMusicPause", &GameManager::isMusicPause);
    t.Field("isSoundPause", &GameManager::isSoundPause);
    t.Field("isMultiPlayerRaceStart", &GameManager::isMultiPlayerRaceStart);
    t.Field("Prize", &GameManager::Prize);
    t.Field("stationCount", &GameManager::stationCount);
    t.Field("distance", &GameManager::distance);
    t.Field("unlockTrain", &GameManager::unlockTrain);
    t.Field("iShareRateCounter", &GameManager::iShareRateCounter);
    t.Field("themesIndex", &GameManager::themesIndex);
    t.Field("currentTrainIDs", &GameManager::currentTrainIDs);
    t.Method("GetFromProfileStore", &GameManager::GetFromProfileStore);
    t.Method("SetToProfileStore", &GameManager::SetToProfileStore);
    t.Method("GetCurrentValueFromDB", &GameManager::GetCurrentValueFromDB);
    t.StaticMethod("SetInitialValueToProfileStore", &GameManager::SetInitialValueToProfileStore);
    t.StaticMethod("SetCurrentValueToDB", &GameManager::SetCurrentValueToDB);
    t.StaticMethod("RequestToBuyTrain", &GameManager::RequestToBuyTrain);
    t.StaticMethod("BuyTrain", &GameManager::BuyTrain);
    t.StaticMethod("RequestToUnlockTrain", &GameManager::RequestToUnlockTrain);
    t.StaticMethod("RequestTopayEntryFee", &GameManager::RequestTopayEntryFee);
    t.Method("MainMenu", &GameManager::MainMenu);
    t.Method("StorePage", &GameManager::StorePage);
    t.Method("SettingPage", &GameManager::SettingPage);
    t.Method("TrainSelectionPage", &GameManager::TrainSelectionPage);
    t.Method("ModeSelectionPage", &GameManager::ModeSelectionPage);
    // The two holders are not among the fields registered above, so they need a reset of their
    // own.
    t.OnReset(&ResetSurvivor);
}

}  // namespace kovalane
