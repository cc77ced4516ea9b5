// The coin ledger on its own: the edges of a balance and the log line each
// change leaves.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/CoinLedger.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineHarness.h"

namespace kovalane::testing {
namespace {

using kv::testing::EngineHarness;

struct LedgerCase {
    const char* name;
    int start;
    bool spend;  // TrySpend, else Add
    int amount;
    bool done;  // TrySpend's answer; Add always answers
    int after;
};

const LedgerCase kCases[] = {
    {"add", 100, false, 250, true, 350},
    {"add saturates", INT_MAX - 10, false, 250, true, INT_MAX},
    {"add nothing", 100, false, 0, true, 100},
    {"negative add refused", 100, false, -50, true, 100},
    {"spend", 500, true, 200, true, 300},
    {"spend everything", 200, true, 200, true, 0},
    {"spend more than the balance", 199, true, 200, false, 199},
    {"negative spend refused", 100, true, -50, false, 100},
};

TEST(CoinLedger, ChangesTheStoreAndTheCopyTogetherWithinTheEdges) {
    for (const LedgerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EngineHarness h;
        kv::Prefs::SetInt(PrefKeys::totalCoins, c.start);
        GameManager::totalCoins = -1;  // stale on purpose: every change must write it
        const bool writes = c.spend ? c.done : c.amount >= 0;
        if (c.spend)
            EXPECT_EQ(CoinLedger::TrySpend(c.amount, "test"), c.done);
        else
            EXPECT_EQ(CoinLedger::Add(c.amount, "test"), c.after);
        EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::totalCoins), c.after);
        EXPECT_EQ(CoinLedger::Balance(), c.after);
        EXPECT_EQ(GameManager::totalCoins, writes ? c.after : -1);
    }
}

TEST(CoinLedger, EachChangeIsLoggedWithItsReasonAndTheNewBalance) {
    EngineHarness h;
    kv::Prefs::SetInt(PrefKeys::totalCoins, 100);
    const std::size_t before = kv::Log::TotalLines();
    CoinLedger::Add(250, "horn at a crossing");
    CoinLedger::TrySpend(1000, "train 3");
    CoinLedger::TrySpend(50, "crossing not warned");
    const auto lines = kv::Log::LinesSince(before);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].text.find("coins +250 (horn at a crossing) -> 350"), std::string::npos);
    EXPECT_NE(lines[1].text.find("coins: 350 do not cover 1000 (train 3)"), std::string::npos);
    EXPECT_NE(lines[2].text.find("coins -50 (crossing not warned) -> 300"), std::string::npos);
}

// A damaged store holding a debt reads as an empty purse, and the next
// earning starts from 0.
TEST(CoinLedger, AStoredDebtReadsAsNothing) {
    EngineHarness h;
    kv::Prefs::SetInt(PrefKeys::totalCoins, -40);
    EXPECT_EQ(CoinLedger::Balance(), 0);
    EXPECT_FALSE(CoinLedger::TrySpend(1, "test"));
    EXPECT_EQ(CoinLedger::Add(10, "test"), 10);
}

}  // namespace
}  // namespace kovalane::testing
