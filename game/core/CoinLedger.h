#pragma once
// The coin ledger: the one way the game changes the player's coin balance.
//
// What it is for: every earning (horn, station bonus, level reward, race
// prize, achievement, free coins, rewarded video) and every spending (a
// missed horn, a red signal, a train, a race entry fee) goes through Add or
// TrySpend with the reason, so a balance can be followed line by line in the
// log.
// The one decision to know: the preference store ("totalCoins", an int) is
// the balance; the profile owner's copy (GameManager::totalCoins) is written
// with it on every change, so nothing that reads the copy sees an old value.
// One exception, kept because stored race files rely on it: the race entry
// fee leaves the copy at the balance the race was entered with (the race
// countdown reads it as "the fee was covered"); the next change of any kind
// brings the copy back in step.
// What it never does: let the balance wrap past the largest int, go below 0,
// or take part of a price it cannot take whole.

#include <string_view>

namespace kovalane {

class CoinLedger {
public:
    CoinLedger() = delete;

    /// Whether a change also writes the profile owner's copy.
    enum class Copy { InStep, UntilNextChange };

    /// The stored balance (0 when nothing is stored).
    static int Balance();
    /// Adds `amount` coins, saturating at the largest int; a negative amount
    /// is refused. Returns the balance afterwards.
    static int Add(int amount, std::string_view reason);
    /// Takes `amount` coins when the balance covers all of them; otherwise
    /// (or for a negative amount) changes nothing and returns false.
    static bool TrySpend(int amount, std::string_view reason, Copy copy = Copy::InStep);
};

}  // namespace kovalane
