#pragma once
// Voices by id inside one backend: a slot vector whose ids carry a
// generation, so an id kept after its voice was freed finds nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"

namespace kv::audio_internal {

template <class T>
class VoiceTable {
public:
    HandleId Insert(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = std::uint32_t(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.generation = NextGeneration();
        ++count_;
        return HandleId{index, s.generation};
    }

    T* Get(HandleId id) {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return s.generation == id.generation && s.value ? &*s.value : nullptr;
    }
    const T* Get(HandleId id) const { return const_cast<VoiceTable*>(this)->Get(id); }

    bool Remove(HandleId id) {
        if (!Get(id)) return false;
        Slot& s = slots_[id.index];
        s.value.reset();
        s.generation = 0;
        free_.push_back(id.index);
        --count_;
        return true;
    }

    /// fn(HandleId, T&) for every live entry; fn may not insert or remove.
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) fn(HandleId{i, slots_[i].generation}, *slots_[i].value);
    }

    std::size_t Count() const { return count_; }

private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t count_ = 0;
};

}  // namespace kv::audio_internal
