/*
 * Maps ids to pointers in constant time through a vector of slots and a stack of freed indices.
 * Insert takes the most recently freed slot, or appends one, and stamps it with a new generation;
 * Get and Remove accept an id only while that stamp matches. The map never deletes the items, so
 * their lifetime is the caller's concern.
 */
#pragma once
// Dense storage of pointers addressed by HandleId; a removed slot is reused
// with a new generation, so stale ids resolve to nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace kv {

template <class T>
class SlotMap {
public:
    HandleId Insert(T* item) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.item = item;
        s.generation = NextGeneration();
        ++count_;
        return HandleId{index, s.generation};
    }

    T* Get(HandleId id) const {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.item : nullptr;
    }

    bool Remove(HandleId id) {
        if (!Get(id)) return false;
        Slot& s = slots_[id.index];
        s.item = nullptr;
        // Generation 0 matches no id, so a second Remove with the same id returns false and the
        // index cannot enter free_ twice.
        s.generation = 0;
        free_.push_back(id.index);
        --count_;
        return true;
    }

    std::size_t Count() const { return count_; }

private:
    struct Slot {
        T* item = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t count_ = 0;
};

}  // namespace kv
