#pragma once
// Ids that refer to engine things (objects, components, bodies, tweens, ...).
// An id is a slot index plus a generation; generations come from one
// process-wide counter, so an id never matches a later occupant of its slot,
// not even one in a later world (a test's fresh game).

#include <cstdint>
#include <functional>

namespace kv {

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = empty

    bool IsEmpty() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const HandleId&, const HandleId&) = default;
    std::uint64_t Packed() const { return (std::uint64_t(generation) << 32) | index; }
};

/// A fresh, never repeated generation number.
std::uint32_t NextGeneration();

}  // namespace kv

template <>
struct std::hash<kv::HandleId> {
    std::size_t operator()(const kv::HandleId& h) const noexcept {
        return std::hash<std::uint64_t>()(h.Packed());
    }
};
