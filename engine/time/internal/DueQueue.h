#pragma once
// The scheduler's timetable: entries with a due time and a tie-breaking
// order, taken earliest first.
//
// A busy scene hands over thousands of entries a frame at once (every
// repeating call and every short wait comes round again), and a plain binary
// heap pays a scattered log(n) walk for each of them twice a frame. So the
// queue keeps two parts: a sorted run, rebuilt by one sort and one merge when
// a large batch arrives, and a small heap for the odd entry. Taking the
// earliest compares the two fronts. A frame with nothing due costs one look.
// Entries need `double due` and `std::uint64_t order`; stale ones are the
// caller's business (it checks each entry it takes and calls Compact).

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace kv::detail {

template <typename Entry>
class DueQueue {
public:
    bool Empty() const { return heap_.empty() && next_ == run_.size(); }
    std::size_t Size() const { return heap_.size() + (run_.size() - next_); }

    /// The earliest entry is due at or before `limit`.
    bool HasDue(double limit) const { return !Empty() && Front().due <= limit; }

    /// Takes the earliest entry; the queue must not be empty.
    Entry Pop() {
        if (FromRun()) {
            const Entry e = run_[next_++];
            if (next_ == run_.size()) {
                run_.clear();
                next_ = 0;
            }
            return e;
        }
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry e = heap_.back();
        heap_.pop_back();
        return e;
    }

    /// One entry, at once visible to Pop.
    void Push(const Entry& e) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }

    /// Many entries at once (the batch is left empty). Few go into the heap;
    /// many are sorted and merged into the run, which costs about what is left
    /// of the run plus the batch, instead of a heap walk per entry.
    void PushBatch(std::vector<Entry>& batch) {
        const std::size_t left = run_.size() - next_;
        if (batch.size() < kMinMerge || left > 8 * batch.size()) {
            for (const Entry& e : batch) Push(e);
            batch.clear();
            return;
        }
        if (!std::is_sorted(batch.begin(), batch.end(), Earlier{}))
            std::sort(batch.begin(), batch.end(), Earlier{});
        merged_.clear();
        merged_.reserve(left + batch.size());
        std::merge(run_.begin() + std::ptrdiff_t(next_), run_.end(), batch.begin(), batch.end(),
                   std::back_inserter(merged_), Earlier{});
        run_.swap(merged_);
        next_ = 0;
        batch.clear();
    }

    /// Drops every entry `isLive` refuses, once they make up most of the queue.
    template <typename Live>
    void Compact(std::size_t live, Live isLive) {
        if (Size() <= 2 * live + 64) return;
        auto dead = [&](const Entry& e) { return !isLive(e); };
        heap_.erase(std::remove_if(heap_.begin(), heap_.end(), dead), heap_.end());
        std::make_heap(heap_.begin(), heap_.end(), Later{});
        run_.erase(run_.begin(), run_.begin() + std::ptrdiff_t(next_));
        next_ = 0;
        run_.erase(std::remove_if(run_.begin(), run_.end(), dead), run_.end());  // stays sorted
    }

    void Clear() {
        heap_.clear();
        run_.clear();
        next_ = 0;
    }

private:
    static constexpr std::size_t kMinMerge = 32;

    struct Earlier {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        }
    };
    // The heap keeps the earliest on top, so its order is the reverse.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return Earlier{}(b, a); }
    };

    bool FromRun() const {
        if (next_ == run_.size()) return false;
        return heap_.empty() || Earlier{}(run_[next_], heap_.front());
    }
    const Entry& Front() const { return FromRun() ? run_[next_] : heap_.front(); }

    std::vector<Entry> heap_;
    std::vector<Entry> run_;  // sorted; entries before next_ are taken
    std::size_t next_ = 0;
    std::vector<Entry> merged_;  // kept to reuse its memory
};

}  // namespace kv::detail
