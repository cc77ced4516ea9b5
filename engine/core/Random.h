#pragma once
// The one seeded random service. Every random choice in the game goes through
// it, so the same seed and the same inputs give the same run on every machine.

#include <cstdint>

namespace kv {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Seed() const { return seed_; }

    std::uint64_t NextU64();
    /// Uniform int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1).
    float Value();

    /// The service the game uses; the engine seeds it at start (--seed).
    static Random& Shared();

private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_[4] = {};
};

}  // namespace kv
