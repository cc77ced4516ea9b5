/*
 * Checks how ten achievement slots unlock, pay out and are saved, by driving live counters on a
 * GameManager. A test starts the handler with a list of targets and a list of rewards, raises a
 * counter and advances frames. The unlocks happen during those frames, and the results are read
 * back from the slots, the stored ACHIVE_ID string and the coin keys. A saved profile has to be in
 * the preferences before Start, because Start already runs a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/rewards/AchivementHandler.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

class Achievements : public ::testing::Test {
protected:
    void SetUp() override {
        h_ = std::make_unique<EngineHarness>();
        gm_ = h_->Make("Profile")->AddComponent<GameManager>();
    }
    AchivementHandler* Start(std::vector<int> tasks, std::vector<int> rewards) {
        kv::GameObject* o = h_->Make("Achievements");
        // The object stays inactive until both lists are filled, so the handler never becomes
        // active without its targets.
        o->SetActive(false);
        auto* a = o->AddComponent<AchivementHandler>();
        a->achivementTask = std::move(tasks);
        a->achivementReward = std::move(rewards);
        o->SetActive(true);
        h_->Frames(1);
        return a;
    }
    kv::PreferenceStore& prefs() { return h_->engine().prefs(); }
    std::unique_ptr<EngineHarness> h_;
    GameManager* gm_ = nullptr;
};

TEST_F(Achievements, AFreshProfileStoresTenLockedSlots) {
    Start(std::vector<int>(10, 5), std::vector<int>(10, 0));
    EXPECT_EQ(prefs().GetString("ACHIVE_ID"), "0#0#0#0#0#0#0#0#0#0");
    // Ten digits and nine separators, with none trailing.
    EXPECT_EQ(prefs().GetString("ACHIVE_ID").size(), 19u);
}

TEST_F(Achievements, PassingATargetUnlocksPaysIntoBothKeysAndResetsTheCounter) {
    prefs().SetInt("totalCoins", 50);
    AchivementHandler* a = Start({5, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    gm_->stationCount = 5;  // equal is not enough
    h_->Frames(1);
    EXPECT_EQ(a->ACHIVE_ID[0], "0");
    gm_->stationCount = 6;
    // The stored copy is raised too, so the check for zero below shows that the key was reset
    // along with the field.
    prefs().SetInt("stationCount", 6);
    h_->Frames(1);
    EXPECT_EQ(a->ACHIVE_ID[0], "1");
    EXPECT_EQ(prefs().GetString("ACHIVE_ID"), "1#0#0#0#0#0#0#0#0#0");
    // The 50 coins already held plus the reward of 100; the second key had no balance, so it holds
    // the reward alone.
    EXPECT_EQ(prefs().GetInt("totalCoins"), 150);
    EXPECT_EQ(prefs().GetInt("totalCoinsLDB"), 100);
    EXPECT_EQ(GameManager::totalCoins, 150);
    EXPECT_EQ(gm_->stationCount, 0);
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(prefs().GetInt("stationCount", -1), 0);
}

TEST_F(Achievements, TheFirstSlotOnASharedCounterTakesItAndTheRestStartAgain) {
    Start({5, 99, 3, 3, 99, 99, 99, 99, 3, 3}, {10, 0, 20, 30, 0, 0, 0, 0, 40, 50});
    // Six is above the targets of slots 0, 2, 3, 8 and 9, yet only slot 0 unlocks, as it takes the
    // counter back to zero.
    gm_->stationCount = 6;
    h_->Frames(1);
    EXPECT_EQ(prefs().GetString("ACHIVE_ID"), "1#0#0#0#0#0#0#0#0#0");
    EXPECT_EQ(prefs().GetInt("totalCoins"), 10);
    gm_->stationCount = 4;  // slot 2 is next on this counter
    h_->Frames(1);
    EXPECT_EQ(prefs().GetString("ACHIVE_ID"), "1#0#1#0#0#0#0#0#0#0");
    // Slot 2 adds its 20 to the 10 from slot 0.
    EXPECT_EQ(prefs().GetInt("totalCoins"), 30);
}

TEST_F(Achievements, EachCounterFeedsItsOwnSlots) {
    AchivementHandler* a = Start(std::vector<int>(10, 0), std::vector<int>(10, 1));
    gm_->distance = 3;      // slots 1, 5, 7
    gm_->unlockTrain = 10;  // slots 4, 6
    h_->Frames(1);
    EXPECT_EQ(a->ACHIVE_ID[1], "1");
    EXPECT_EQ(a->ACHIVE_ID[4], "1");
    // Slot 1 has used up the distance, so slot 5 stays locked even with a target of 0. Slot 0
    // stays locked because its counter is 0, which does not exceed 0.
    EXPECT_EQ(a->ACHIVE_ID[5], "0");
    EXPECT_EQ(a->ACHIVE_ID[0], "0");
}

TEST_F(Achievements, WithEverySlotUnlockedCountersKeepGrowing) {
    prefs().SetString("ACHIVE_ID", "1#1#1#1#1#1#1#1#1#1");
    // Targets of 0 and rewards of 100 would make a repeated unlock show up in the coins.
    Start(std::vector<int>(10, 0), std::vector<int>(10, 100));
    gm_->stationCount = 40;
    h_->Frames(2);
    EXPECT_EQ(gm_->stationCount, 40);
    EXPECT_EQ(prefs().GetInt("totalCoins"), 0);
}

// A stored state with the wrong number of slots used to be read past its end.
TEST_F(Achievements, AStoredStateOfTheWrongLengthIsRepairedAndStored) {
    struct Case {
        const char* stored;
        const char* repaired;
    } cases[] = {{"1#0#1", "1#0#1#0#0#0#0#0#0#0"},
                 {"1#1#1#1#1#1#1#1#1#1#1#1", "1#1#1#1#1#1#1#1#1#1"},
                 {"", "0#0#0#0#0#0#0#0#0#0"},
                 {"1#x#1", "1#0#1#0#0#0#0#0#0#0"}};
    for (const Case& c : cases) {
        prefs().SetString("ACHIVE_ID", c.stored);
        AchivementHandler* a = Start(std::vector<int>(10, 99), std::vector<int>(10, 0));
        EXPECT_EQ(a->ACHIVE_ID.size(), 10u) << c.stored;
        EXPECT_EQ(prefs().GetString("ACHIVE_ID"), c.repaired) << c.stored;
        // The old handler goes before the next case, since both would work on the same stored key;
        // the frame lets the removal take effect.
        a->gameObject().world().Destroy(&a->gameObject());
        h_->Frames(1);
    }
}

}  // namespace
}  // namespace kovalane
