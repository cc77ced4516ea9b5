#pragma once
// One number for the whole game state, so two runs can be compared at a glance:
// the same recording must give the same number on every run of the same build.

#include <cstdint>

#include "engine/core/Forward.h"

namespace kv {

/// Hashes, in a fixed order: every object of the world (name, tag, layer, active
/// flag, local transform), every component's declared fields, every declared
/// static field, the clock's frame count and times, and the random service's state.
std::uint64_t HashGameState(Engine& engine);

}  // namespace kv
