#pragma once
// The profile owner: lives in the first scene and survives every load. It
// initialises the profile on first start, keeps in-memory copies of some
// values, unlocks and sells trains and takes the race entry fee. Every change
// is written to the preference store at once.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class GameManager : public kv::Component {
public:
    /// The surviving profile object; searched for on first use.
    static GameManager* Instance();

    static int totalCoins;
    static int pathIndex;
    static std::vector<std::string> TRAINS;
    static std::string allTrainIDs;
    static int multiplayerEntryFee;

    bool isMusicPause = false;
    bool isSoundPause = false;
    /// A paid race has started (set when the race countdown ends).
    bool isMultiPlayerRaceStart = false;
    std::vector<int> Prize;
    int stationCount = 0;
    int distance = 0;
    int unlockTrain = 0;
    int iShareRateCounter = 0;
    int themesIndex = 0;
    std::vector<std::string> currentTrainIDs;

    void GetFromProfileStore();
    void SetToProfileStore();
    void GetCurrentValueFromDB();
    static void SetInitialValueToProfileStore();

    static void SetCurrentValueToDB(int pIndex, GAME_STATE _gState);
    static void RequestToBuyTrain(int buyCost, int _trainID, GAME_STATE _gState);
    static void BuyTrain(int buyCost, int _trainID, GAME_STATE _gState);
    static void RequestToUnlockTrain(int _trainID, GAME_STATE _gState);
    static void RequestTopayEntryFee(int buyCost, int mpVersion, int pindex);

    // Menu state callbacks; the menu pages do their own switching.
    void MainMenu() {}
    void StorePage() {}
    void SettingPage() {}
    void TrainSelectionPage() {}
    void ModeSelectionPage() {}

    /// The trains list joined with "#" and without trailing "#".
    static std::string JoinTrains(const std::vector<std::string>& trains);

protected:
    void OnCreate() override;

private:
    static bool Purchase(int buyCost, int _trainID, GAME_STATE _gState, bool logRefusal);
};

}  // namespace kovalane
