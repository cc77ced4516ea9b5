// The coin ledger. See CoinLedger.h for what it is for and what it never does.

#include "game/core/CoinLedger.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"

namespace kovalane {

namespace {

// The store is written on every change; the copy follows only for InStep. After a fee of 200 from
// 500 coins taken with UntilNextChange, the store holds 300 and the copy still 500.
void Write(int balance, CoinLedger::Copy copy) {
    kv::Prefs::SetInt(PrefKeys::totalCoins, balance);
    if (copy == CoinLedger::Copy::InStep) GameManager::totalCoins = balance;
}

void Note(const char* sign, int amount, std::string_view reason, int balance) {
    kv::Log::Info(std::string("coins ") + sign + std::to_string(amount) + " (" +
                  std::string(reason) + ") -> " + std::to_string(balance));
}

}  // namespace

int CoinLedger::Balance() {
    // A negative stored value counts as 0, so adding 10 to a stored -5 gives 10.
    return std::max(0, kv::Prefs::GetInt(PrefKeys::totalCoins, 0));
}

int CoinLedger::Add(int amount, std::string_view reason) {
    const int before = Balance();
    if (amount < 0) {
        kv::Log::Info("coins: refused to add " + std::to_string(amount) + " (" +
                      std::string(reason) + ")");
        return before;
    }
    // At 2147483640 coins, adding 100 stops at 2147483647, though the log line still shows +100.
    const int after = SaturatingAdd(before, amount);
    Write(after, Copy::InStep);
    Note("+", amount, reason, after);
    return after;
}

bool CoinLedger::TrySpend(int amount, std::string_view reason, Copy copy) {
    const int before = Balance();
    // A negative amount must be turned away here, since subtracting it would raise the balance. An
    // exact match passes: 50 coins cover a price of 50 and leave 0.
    if (amount < 0 || before < amount) {
        kv::Log::Info("coins: " + std::to_string(before) + " do not cover " +
                      std::to_string(amount) + " (" + std::string(reason) + ")");
        return false;
    }
    const int after = before - amount;
    Write(after, copy);
    Note("-", amount, reason, after);
    return true;
}

}  // namespace kovalane
