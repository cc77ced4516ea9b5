#pragma once
// The player's best run in each mode, kept on this machine for the
// leaderboard page. The keys are new ones of their own
// ("BestRun_<mode>_metres", "_seconds", "_stars"), so no stored key changes.

#include <string>
#include <string_view>

namespace kovalane {

struct BestRun {
    int metres = 0;
    int seconds = 0;
    int stars = 0;
};

namespace bestruns {

/// The modes the page lists, in its order.
inline constexpr std::string_view kModes[] = {"Endless", "Career", "Race"};

std::string Key(std::string_view mode, std::string_view what);
BestRun Load(std::string_view mode);
/// More stars is better, then more distance, then the shorter time. Stores
/// `run` and returns true when it beats the stored best of `mode`.
bool Offer(std::string_view mode, const BestRun& run);
/// "12.35 km   04:07   2 stars", or "no run yet".
std::string Describe(const BestRun& run);

}  // namespace bestruns
}  // namespace kovalane
