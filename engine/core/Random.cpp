// xoshiro256** seeded through splitmix64: small, fast and bit-identical on
// every platform, unlike the standard distributions whose results differ
// between library implementations.

#include "engine/core/Random.h"

namespace kv {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // SplitMix advances x through its reference, so the four words differ. An all-zero state,
    // which the generator could never leave, cannot arise even from seed 0.
    for (auto& s : state_) s = SplitMix(x);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the distance from INT_MIN to INT_MAX overflows an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the result unbiased for every span.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span, so below it each remainder is equally likely. If draws were
    // 0..255 and span 10, limit would be 250 and draws from 250 up would be repeated.
    std::uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly; the largest result is (2^24 - 1) / 2^24, still below 1.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Dividing by 2^24 - 1 lets unit reach exactly 1.
    const float unit = static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

Random& Random::Shared() {
    static Random shared(1);
    return shared;
}

}  // namespace kv
