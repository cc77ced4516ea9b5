// The table of fuzz targets and what they share. What it is for: one list the
// fuzz programs and the regression test agree on. The one decision to know:
// entries never throw and never print; a broken invariant aborts loudly.
// What it never does: read files itself (the callers hand it bytes).

#include "fuzz/targets/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace kvfuzz {

const std::vector<FuzzTarget>& AllFuzzTargets() {
    static const std::vector<FuzzTarget> kTargets = {
        {"content", &FuzzContent},
        {"scenario", &FuzzScenario},
        {"trains", &FuzzTrains},
        {"achive_id", &FuzzAchiveId},
        {"profile_time", &FuzzProfileTime},
        {"user_config", &FuzzUserConfig},
    };
    return kTargets;
}

void FuzzCheckFailed(std::string_view what) {
    std::fprintf(stderr, "fuzz invariant broken: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

void FuzzQuietLog() {
    static const bool once = [] {
        kv::Log::SetStderrLevel(kv::LogLevel::Error);
        return true;
    }();
    (void)once;
    // The history is bounded, but clearing it keeps every run the same size.
    kv::Log::ClearHistory();
}

}  // namespace kvfuzz
