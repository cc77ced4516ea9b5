// Every way the game earns or spends coins, one row each: the change lands in
// the stored balance and the profile's copy agrees with it afterwards (the
// one exception, the race entry fee, keeps the copy at the balance the race
// was entered with until the next change).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/frontend/MenuPageHandler.h"
#include "game/frontend/MultiplayerSelectionPage.h"
#include "game/garage/TrainSelectionHandler.h"
#include "game/rewards/AchivementHandler.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/RunEventsFixture.h"

namespace kovalane::testing {
namespace {

struct CoinPath {
    const char* name;
    RunMode mode;
    int start;
    std::function<void(EventScene&)> act;
    int change;
    bool copyHeld = false;  // the copy keeps the balance from before the change
};

void Horn(EventScene& s) {
    s.gm->OnResetHornBool(true);
    s.gm->OnHornClick();
}

const CoinPath kPaths[] = {
    {"horn at a crossing", RunMode::Endless, 100, Horn, +250},
    {"horn in a race", RunMode::Race, 100, Horn, +250},
    {"crossing not warned", RunMode::Endless, 100,
     [](EventScene& s) {
         s.gm->OnResetHornBool(true);
         s.gm->OnResetHornBool(false);
     },
     -50},
    {"crossing not warned, too few coins", RunMode::Endless, 30,
     [](EventScene& s) {
         s.gm->OnResetHornBool(true);
         s.gm->OnResetHornBool(false);
     },
     0},
    {"red signal", RunMode::Endless, 400, [](EventScene& s) { s.gm->OnSignalBroke(); }, -100},
    {"red signal in a race", RunMode::Race, 400, [](EventScene& s) { s.gm->OnSignalBroke(); },
     -100},
    {"station reached in time", RunMode::Endless, 10,
     [](EventScene& s) {
         s.timer->isTimmerUpdate = true;
         s.gm->OnStationStop();
     },
     +500},
    {"career level reward", RunMode::Career, 10,
     [](EventScene& s) {
         s.data->mi_CoinReward2 = 700;
         s.gm->unlockedStars = 2;
         s.gm->calculateStarsAndCoins_levels();
     },
     +700},
    {"race prize", RunMode::Race, 10,
     [](EventScene& s) {
         GameManager::pathIndex = 1;
         s.gm->OnLevelCompleted();
     },
     +800},
    {"achievement", RunMode::Endless, 10,
     [](EventScene& s) {
         Make<AchivementHandler>(s.h, "Achievements")->RequestToAddReward(300, "ach_test");
     },
     +300},
    {"menu video reward", RunMode::Endless, 10,
     [](EventScene& s) { Make<MenuPageHandler>(s.h, "Menu")->videocoinsreward(); }, +2500},
    {"race page free coins", RunMode::Endless, 10,
     [](EventScene& s) { Make<MultiplayerSelectionPage>(s.h, "RacePage")->GetFreeCash(); }, +2500},
    {"garage free coins", RunMode::Endless, 10,
     [](EventScene& s) { Make<TrainSelectionHandler>(s.h, "Garage")->addcoins(); }, +2500},
    {"welcome gift", RunMode::Endless, 10, [](EventScene& s) { s.ads->welcomeclaim(); }, +1000},
    {"welcome back gift", RunMode::Endless, 10, [](EventScene& s) { s.ads->welcomebackclaim(); },
     +1500},
    {"welcome back video", RunMode::Endless, 10,
     [](EventScene& s) {
         s.ads->rewardnum = 10;
         s.ads->OnRewardedEarned();
     },
     +2500},
    {"train bought", RunMode::Endless, 1000,
     [](EventScene&) { GameManager::BuyTrain(400, 2, GAME_STATE::TRAIN_SELECTION); }, -400},
    {"train too dear", RunMode::Endless, 300,
     [](EventScene&) { GameManager::BuyTrain(400, 2, GAME_STATE::TRAIN_SELECTION); }, 0},
    {"race entry fee", RunMode::Endless, 3000,
     [](EventScene&) { GameManager::RequestTopayEntryFee(2500, 1, 0); }, -2500, true},
};

TEST(CoinPaths, EachChangeIsStoredAndTheProfileCopyAgrees) {
    for (const CoinPath& path : kPaths) {
        SCOPED_TRACE(path.name);
        EventScene s(path.mode);
        EventScene::SetCoins(path.start);
        path.act(s);
        const int stored = kv::Prefs::GetInt(PrefKeys::totalCoins);
        EXPECT_EQ(stored, path.start + path.change);
        EXPECT_EQ(GameManager::totalCoins, path.copyHeld ? path.start : stored);
    }
}

// After the entry fee, the next change of any kind brings the copy back in
// step: the race's first horn shows and decides with the real balance.
TEST(CoinPaths, TheCopyHeldByTheEntryFeeFollowsTheNextChange) {
    EventScene s(RunMode::Race);
    EventScene::SetCoins(3000);
    GameManager::RequestTopayEntryFee(2500, 1, 0);
    EXPECT_EQ(GameManager::totalCoins, 3000);
    Horn(s);
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::totalCoins), 750);
    EXPECT_EQ(GameManager::totalCoins, 750);
}

}  // namespace
}  // namespace kovalane::testing
