#pragma once
// The last few hundred frame times, for the debug overlay and the benchmark
// summary: percentiles over a sliding window.

#include <cstddef>
#include <vector>

namespace kv {

class FrameTimeHistory {
public:
    explicit FrameTimeHistory(std::size_t capacity = 300);
    void Add(double seconds);
    std::size_t size() const { return count_; }
    double last() const { return last_; }
    /// The p-th percentile (0..100) of the frames kept, nearest rank; 0 when empty.
    double Percentile(double p) const;
    /// Percentile over any list of samples (the benchmark keeps every frame).
    static double Percentile(std::vector<double> samples, double p);

private:
    std::vector<double> ring_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    double last_ = 0;
};

}  // namespace kv
