/*
 * Keeps one best run per mode as three integers in the preferences; Offer compares a new run with
 * what Load reads back and replaces all three values together, so they describe the same run.
 */
#include "game/frontend/BestRuns.h"

#include <cstdio>
#include <tuple>

#include "engine/prefs/Prefs.h"

namespace kovalane::bestruns {

std::string Key(std::string_view mode, std::string_view what) {
    return "BestRun_" + std::string(mode) + "_" + std::string(what);
}

BestRun Load(std::string_view mode) {
    return {kv::Prefs::GetInt(Key(mode, "metres")), kv::Prefs::GetInt(Key(mode, "seconds")),
            kv::Prefs::GetInt(Key(mode, "stars"))};
}

bool Offer(std::string_view mode, const BestRun& run) {
    if (run.metres <= 0 && run.stars <= 0) return false;  // a run that never left the platform
    const BestRun best = Load(mode);
    const bool none = best.metres <= 0 && best.stars <= 0;
    // Tuples compare left to right, and negating the seconds makes less time rank higher: at equal
    // stars and metres, 240 s beats 250 s because -240 > -250. An exact tie keeps the stored run.
    if (!none && std::tuple(run.stars, run.metres, -run.seconds) <=
                     std::tuple(best.stars, best.metres, -best.seconds))
        return false;
    kv::Prefs::SetInt(Key(mode, "metres"), run.metres);
    kv::Prefs::SetInt(Key(mode, "seconds"), run.seconds);
    kv::Prefs::SetInt(Key(mode, "stars"), run.stars);
    return true;
}

std::string Describe(const BestRun& run) {
    if (run.metres <= 0 && run.stars <= 0) return "no run yet";
    char buf[96];
    // Minutes don't roll over into hours: 3700 seconds prints as 61:40.
    std::snprintf(buf, sizeof buf, "%.2f km   %02d:%02d   %d star%s", run.metres / 1000.0,
                  run.seconds / 60, run.seconds % 60, run.stars, run.stars == 1 ? "" : "s");
    return buf;
}

}  // namespace kovalane::bestruns
