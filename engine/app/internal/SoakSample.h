#pragma once
// What a long run is watched by: the counts that must stay flat once a run has
// settled (objects, components, tweens, routines and deferred calls, bodies and
// colliders), the process's resident memory, and how many warnings and errors
// the log has taken. A soak prints one of these every so often and judges the
// trend; none of it changes the game.

#include <cstddef>
#include <string>

#include "engine/core/Forward.h"

namespace kv {

struct SoakSample {
    double gameSeconds = 0;
    long residentKb = 0;
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t tweens = 0;
    std::size_t routines = 0;
    std::size_t pendingCalls = 0;
    std::size_t bodies = 0;
    std::size_t colliders = 0;
    std::size_t warnings = 0;  // log lines at warning level or above, ever

    /// One JSON line: {"soak":{...}}.
    std::string ToJson() const;
};

SoakSample TakeSoakSample(Engine& engine);

/// The resident set of this process in KiB (from /proc), 0 where unknown.
long ResidentKilobytes();

}  // namespace kv
