/*
 * Keeps recent frame times in a fixed ring, the newest overwriting the oldest, and finds
 * percentiles by partly ordering a copy.
 */
#include "engine/render/internal/FrameTimeHistory.h"

#include <algorithm>
#include <cmath>

namespace kv {

// At least one slot, or the modulo in Add would divide by zero.
FrameTimeHistory::FrameTimeHistory(std::size_t capacity)
    : ring_(std::max<std::size_t>(capacity, 1)) {}

void FrameTimeHistory::Add(double seconds) {
    last_ = seconds;
    ring_[next_] = seconds;
    next_ = (next_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
}

double FrameTimeHistory::Percentile(double p) const {
    // Slots fill from the front, so the first count_ are the valid ones; their order does not
    // matter.
    return Percentile(std::vector<double>(ring_.begin(), ring_.begin() + std::ptrdiff_t(count_)),
                      p);
}

double FrameTimeHistory::Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    p = std::clamp(p, 0.0, 100.0);
    // Nearest rank: the smallest sample with at least p% of the samples at or below it.
    const auto rank = std::size_t(std::ceil(p / 100.0 * double(samples.size())));
    // Rank 0 (p = 0) must not wrap below zero; 4 samples at p = 50 give rank 2, index 1.
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(index), samples.end());
    return samples[index];
}

}  // namespace kv
