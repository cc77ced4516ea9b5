// The profile owner against an in-memory store: first start, unlocks,
// purchases, the entry fee and the one-survivor rule.

#include <climits>

#include "game/core/Coins.h"
#include "game/core/GameStates.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "tests/game/core/ProfileFixture.h"

namespace kovalane::testing {
namespace {

// One flag per train, split by '#', with the train's number as its position: train 0 starts owned
// and 1 to 6 start locked. The tests compare the whole string, so a change in the number of trains
// has to be carried into this value, the tables below and the size checks of 7.
constexpr const char* kFirstStart = "1#0#0#0#0#0#0";

using GameManagerFirstStart = ProfileFixture;

// Starts on a store without the "PlayerPref" marker, which is what makes the profile write its
// first values. Later tests store -1 there themselves to get the path that keeps what is saved.
TEST_F(GameManagerFirstStart, WritesTheCountersTheMarkerAndTheTrains) {
    StartProfile();
    EXPECT_EQ(prefs().GetInt("PlayerPref"), -1);
    for (const char* key : {"iShareRateCounter", "stationCount", "distance", "unlockTrain"}) {
        // Checked apart from the value so that a counter never written is reported as missing. The
        // fallback of 99 on the read below serves the same end: an absent key cannot pass for a
        // stored 0.
        EXPECT_TRUE(prefs().HasInt(key)) << key;
        EXPECT_EQ(prefs().GetInt(key, 99), 0) << key;
    }
    EXPECT_EQ(prefs().GetString("TRAINS"), kFirstStart);
    EXPECT_EQ(GameManager::TRAINS.size(), 7u);
    EXPECT_EQ(GameManager::allTrainIDs, kFirstStart);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
}

// Follows stored values into both places they are mirrored: the static totalCoins and the
// instance's own stationCount and currentTrainIDs. The marker must be set before StartProfile, or
// the start would count as a first one.
TEST_F(GameManagerFirstStart, LaterStartsKeepWhatIsStored) {
    prefs().SetInt("PlayerPref", -1);
    prefs().SetInt("stationCount", 4);
    prefs().SetInt("totalCoins", 1234);
    prefs().SetString("TRAINS", "1#1#0#0#1#0#0");
    GameManager* gm = StartProfile();
    EXPECT_EQ(prefs().GetInt("stationCount"), 4);
    EXPECT_EQ(gm->stationCount, 4);
    EXPECT_EQ(GameManager::totalCoins, 1234);
    EXPECT_EQ(prefs().GetString("TRAINS"), "1#1#0#0#1#0#0");
    ASSERT_EQ(gm->currentTrainIDs.size(), 7u);
    EXPECT_EQ(gm->currentTrainIDs[1], "1");
}

// A save with fewer pieces than the garage has trains used to leave the list
// short, and an unlock then wrote past its end.
TEST_F(GameManagerFirstStart, AShortTrainsStringIsPaddedAndStored) {
    prefs().SetInt("PlayerPref", -1);
    prefs().SetString("TRAINS", "1#1#0");
    StartProfile();
    EXPECT_EQ(GameManager::TRAINS.size(), 7u);
    EXPECT_EQ(prefs().GetString("TRAINS"), "1#1#0#0#0#0#0");
    // Train 6 is the last slot and exists only because "1#1#0" was padded from three pieces to
    // seven. The flag must land there and reach the store as well as the list.
    GameManager::SetCurrentValueToDB(6, GAME_STATE::TRAIN_SELECTION);
    EXPECT_EQ(prefs().GetString("TRAINS"), "1#1#0#0#0#0#1");
}

// An empty string has no piece to pad: it used to become "#0#0#0#0#0#0",
// the starting train's flag empty and the garage showing it locked.
TEST_F(GameManagerFirstStart, AnEmptyTrainsStringIsTheFirstStartsValueAgain) {
    prefs().SetInt("PlayerPref", -1);
    prefs().SetString("TRAINS", "");
    StartProfile();
    EXPECT_EQ(prefs().GetString("TRAINS"), kFirstStart);
    ASSERT_EQ(GameManager::TRAINS.size(), 7u);
    EXPECT_EQ(GameManager::TRAINS[0], "1");
    EXPECT_EQ(GameManager::allTrainIDs, kFirstStart);
}

// One unlock request: before and after are whole TRAINS strings, train is a position in them, and
// unlockTrainGain is what the request adds to the counter the test has seeded.
struct UnlockCase {
    const char* name;
    const char* before;
    int train;
    GAME_STATE origin;
    const char* after;
    int unlockTrainGain;
};

class GameManagerUnlock : public ProfileFixture,
                          public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(GameManagerUnlock, ChangesTheTrainsStringAndTheUnlockCounter) {
    const UnlockCase& c = GetParam();
    prefs().SetInt("PlayerPref", -1);
    prefs().SetString("TRAINS", c.before);
    // Seeded with 20 so that adding can be told from overwriting: a gain of 10 must read 30, and a
    // refused request must leave 20.
    prefs().SetInt("unlockTrain", 20);
    StartProfile();
    GameManager::RequestToUnlockTrain(c.train, c.origin);
    EXPECT_EQ(prefs().GetString("TRAINS"), c.after);
    EXPECT_EQ(GameManager::allTrainIDs, c.after);
    EXPECT_EQ(prefs().GetInt("unlockTrain"), 20 + c.unlockTrainGain);
    EXPECT_EQ(GameManager::Instance()->unlockTrain, 20 + c.unlockTrainGain);
}

// Trains 1 and 4 add 10 to the counter while train 3 adds nothing. Asking again for an owned train
// leaves the string alone but still counts. A request from MAIN_MENU changes nothing, nor do 7 and
// -1, which lie just outside positions 0 to 6. The row's name becomes part of the test's name, so
// it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, GameManagerUnlock,
    ::testing::Values(
        UnlockCase{"train3", kFirstStart, 3, GAME_STATE::TRAIN_SELECTION, "1#0#0#1#0#0#0", 0},
        UnlockCase{"train4", kFirstStart, 4, GAME_STATE::TRAIN_SELECTION, "1#0#0#0#1#0#0", 10},
        UnlockCase{"train1", kFirstStart, 1, GAME_STATE::TRAIN_SELECTION, "1#1#0#0#0#0#0", 10},
        UnlockCase{"owned4Again", "1#0#0#0#1#0#0", 4, GAME_STATE::TRAIN_SELECTION, "1#0#0#0#1#0#0",
                   10},
        UnlockCase{"fromMenu", kFirstStart, 3, GAME_STATE::MAIN_MENU, kFirstStart, 0},
        UnlockCase{"pastTheEnd", kFirstStart, 7, GAME_STATE::TRAIN_SELECTION, kFirstStart, 0},
        UnlockCase{"negative", kFirstStart, -1, GAME_STATE::TRAIN_SELECTION, kFirstStart, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PurchaseCase {
    const char* name;
    int balance;
    int cost;
    int train;
    bool quiet;  // BuyTrain instead of RequestToBuyTrain
    int coinsAfter;
    const char* trainsAfter;
    bool sorry;
};

class GameManagerPurchase : public ProfileFixture,
                            public ::testing::WithParamInterface<PurchaseCase> {};

// Sets no marker, so each row is a first start: the trains string becomes kFirstStart while the
// coins stored beforehand stay and pay for the purchase.
TEST_P(GameManagerPurchase, ChargesOnlyWhatTheStoredBalanceCovers) {
    const PurchaseCase& c = GetParam();
    prefs().SetInt("totalCoins", c.balance);
    StartProfile();
    if (c.quiet)
        GameManager::BuyTrain(c.cost, c.train, GAME_STATE::TRAIN_SELECTION);
    else
        GameManager::RequestToBuyTrain(c.cost, c.train, GAME_STATE::TRAIN_SELECTION);
    EXPECT_EQ(prefs().GetInt("totalCoins"), c.coinsAfter);
    EXPECT_EQ(prefs().GetString("TRAINS"), c.trainsAfter);
    // Compared in both directions: a refusal for lack of coins must log the line through
    // RequestToBuyTrain, and BuyTrain must refuse without it.
    EXPECT_EQ(LoggedSince("Sorry........."), c.sorry);
}

// The limit is tested from both sides: 300 coins buy a train costing 300 and leave 0, while 299
// buy nothing and stay 299. In the refused rows coins and trains must both stay as they were, so a
// charge without its train fails the test.
INSTANTIATE_TEST_SUITE_P(
    Table, GameManagerPurchase,
    ::testing::Values(PurchaseCase{"exactBalance", 300, 300, 3, false, 0, "1#0#0#1#0#0#0", false},
                      PurchaseCase{"moreThanEnough", 1000, 300, 2, false, 700, "1#0#1#0#0#0#0",
                                   false},
                      PurchaseCase{"oneShort", 299, 300, 3, false, 299, kFirstStart, true},
                      PurchaseCase{"oneShortQuietly", 299, 300, 3, true, 299, kFirstStart, false},
                      PurchaseCase{"quietBuy", 500, 200, 5, true, 300, "1#0#0#0#0#1#0", false},
                      // A negative cost would have credited coins.
                      PurchaseCase{"negativeCost", 100, -50, 3, false, 100, kFirstStart, false},
                      // An unknown train must not cost anything.
                      PurchaseCase{"unknownTrain", 1000, 300, 9, false, 1000, kFirstStart, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The purchase has to decide on the stored 900, since the 50 in memory would not cover 400.
// Afterwards the copy holds 900 - 400 = 500, taken from the store and not from its own old value.
TEST_F(ProfileFixture, PurchaseRefreshesTheInMemoryBalance) {
    prefs().SetInt("totalCoins", 50);
    StartProfile();
    prefs().SetInt("totalCoins", 900);  // another writer; not mirrored until a purchase
    EXPECT_EQ(GameManager::totalCoins, 50);
    GameManager::BuyTrain(400, 2, GAME_STATE::TRAIN_SELECTION);
    EXPECT_EQ(GameManager::totalCoins, 500);
}

// The recorded fields are what multiplayerEntryFee and pathIndex hold afterwards; a refused fee
// leaves both at 0.
struct FeeCase {
    const char* name;
    int balance;
    int fee;
    int tier;
    int coinsAfter;
    int recordedFee;
    int recordedTier;
};

class GameManagerEntryFee : public ProfileFixture, public ::testing::WithParamInterface<FeeCase> {};

// Unlike a purchase, paying the fee changes only the stored balance: in the covered row the store
// drops from 4000 to 3250 while GameManager::totalCoins still reads 4000. Code that needs the
// balance after a fee must read the store.
TEST_P(GameManagerEntryFee, ChargesOnceAndRecordsTheTier) {
    const FeeCase& c = GetParam();
    prefs().SetInt("totalCoins", c.balance);
    StartProfile();
    GameManager::RequestTopayEntryFee(c.fee, 1, c.tier);
    EXPECT_EQ(prefs().GetInt("totalCoins"), c.coinsAfter);
    EXPECT_EQ(GameManager::multiplayerEntryFee, c.recordedFee);
    EXPECT_EQ(GameManager::pathIndex, c.recordedTier);
    EXPECT_EQ(GameManager::totalCoins, c.balance);  // the in-memory copy is not refreshed
}

// Tier 1 in the covered row shows that pathIndex is written, and tier 2 with a negative fee shows
// that a refusal leaves it alone. The negative fee must not credit coins either, so 100 stays 100.
INSTANTIATE_TEST_SUITE_P(Table, GameManagerEntryFee,
                         ::testing::Values(FeeCase{"exact", 2500, 2500, 0, 0, 2500, 0},
                                           FeeCase{"covered", 4000, 750, 1, 3250, 750, 1},
                                           FeeCase{"oneShort", 2499, 2500, 0, 2499, 0, 0},
                                           FeeCase{"negativeFee", 100, -1000, 2, 100, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second start loads the changed store into the surviving first copy, so its distance becomes
// 12 although it was created earlier. The pointers are compared before EndFrame because the second
// object is gone after it and must not be used again.
TEST_F(ProfileFixture, ASecondCopyDestroysItselfAndReloadsTheProfile) {
    GameManager* first = StartProfile();
    world().EndFrame();
    prefs().SetInt("totalCoins", 777);
    prefs().SetInt("distance", 12);
    GameManager* second = StartProfile();
    EXPECT_NE(first, second);
    world().EndFrame();
    EXPECT_EQ(world().FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_TRUE(first->gameObject().SurvivesLoad());
    EXPECT_EQ(GameManager::totalCoins, 777);
    EXPECT_EQ(first->distance, 12);
}

// Signed overflow is undefined in C++, so the sum must be held at the limit before it can happen:
// INT_MAX - 5 plus 10 would pass the top by 5 and gives INT_MAX. The lower end is held the same
// way, and sums within range, such as -5 + 3, stay exact.
TEST(Coins, AdditionsSaturateInsteadOfWrapping) {
    struct Case {
        int a, b, sum;
    } cases[] = {{1, 2, 3},
                 {INT_MAX, 1, INT_MAX},
                 {INT_MAX - 5, 10, INT_MAX},
                 {INT_MIN, -1, INT_MIN},
                 {-5, 3, -2}};
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << "+" << c.b;
}

}  // namespace
}  // namespace kovalane::testing
