#pragma once
// Coin arithmetic that never overflows a 32-bit balance: a player who piles
// up coins stops at the largest int instead of wrapping to a debt.

#include <climits>

namespace kovalane {

inline int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace kovalane
