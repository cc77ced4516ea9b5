/*
 * Gives each stored value one spelling, shared by the code that reads and writes it. Callers such
 * as the advert seam and the main menu page pass these constants to kv::Prefs, while the table
 * pairs each name with its type and default. Star counts work differently: their constant is a
 * prefix, and StarsKeyForLevel builds the full key for one level.
 */
#pragma once
// Every key the game stores, with its type and default. This table is the
// save-file contract: keys, types and formats never change.

#include <string>
#include <string_view>

namespace kovalane {

// The name is a view that owns no text, so it must point at storage that outlives the row, as the
// string literals here do.
struct PreferenceKey {
    std::string_view name;
    bool isInt;
    int defaultInt;  // ints only; strings default to absent
};

namespace PrefKeys {
inline constexpr std::string_view totalCoins = "totalCoins";
inline constexpr std::string_view TRAINS = "TRAINS";
inline constexpr std::string_view PlayerPref = "PlayerPref";
inline constexpr std::string_view stationCount = "stationCount";
inline constexpr std::string_view distance = "distance";
inline constexpr std::string_view unlockTrain = "unlockTrain";
inline constexpr std::string_view iShareRateCounter = "iShareRateCounter";
// The quoted text is the stored key, so respelling it would make values in existing saves read as
// absent.
inline constexpr std::string_view UnloackedLevelsCount = "UnloackedLevelsCount";
inline constexpr std::string_view TotalLevelsToUnlock = "TotalLevelsToUnlock";
inline constexpr std::string_view StarsGainedInEachLevel = "StarsGainedInEachLevel";  // + "1".."10"
inline constexpr std::string_view CheckForSounds = "CheckForSounds";
inline constexpr std::string_view DoneWithSharing = "DoneWithSharing";
inline constexpr std::string_view TutorialComplete = "TutorialComplete";
inline constexpr std::string_view Watchtounlock = "Watchtounlock";
inline constexpr std::string_view videosWatched = "videosWatched";
inline constexpr std::string_view ACHIVE_ID = "ACHIVE_ID";
// AdvertSeam picks the launch pop-up from this: 1 selects the welcome one, anything higher the
// welcome-back one, 0 neither.
inline constexpr std::string_view sessioncount = "sessioncount";
inline constexpr std::string_view Rateclick = "Rateclick";
inline constexpr std::string_view totalCoinsLDB = "totalCoinsLDB";
inline constexpr std::string_view IsGameInstalling = "IsGameInstalling";
inline constexpr std::string_view FreeCashAddedTime = "FreeCashAddedTime";
}  // namespace PrefKeys

// A new key needs both a constant above and a row here. In text rows the 0 is only filler.
inline constexpr PreferenceKey kPreferenceKeys[] = {
    {PrefKeys::totalCoins, true, 0},
    {PrefKeys::TRAINS, false, 0},
    {PrefKeys::PlayerPref, true, 0},
    {PrefKeys::stationCount, true, 0},
    {PrefKeys::distance, true, 0},
    {PrefKeys::unlockTrain, true, 0},
    {PrefKeys::iShareRateCounter, true, 0},
    {PrefKeys::UnloackedLevelsCount, true, 0},
    {PrefKeys::TotalLevelsToUnlock, true, 0},
    {PrefKeys::StarsGainedInEachLevel, true, 0},
    {PrefKeys::CheckForSounds, true, 0},
    {PrefKeys::DoneWithSharing, true, 0},
    {PrefKeys::TutorialComplete, true, 0},
    {PrefKeys::Watchtounlock, true, 0},
    {PrefKeys::videosWatched, true, 5},
    {PrefKeys::ACHIVE_ID, false, 0},
    {PrefKeys::sessioncount, true, 0},
    {PrefKeys::Rateclick, true, 0},
    {PrefKeys::totalCoinsLDB, true, 0},
    {PrefKeys::IsGameInstalling, true, 0},
    {PrefKeys::FreeCashAddedTime, false, 0},
};

/// "StarsGainedInEachLevel" followed by the level number.
inline std::string StarsKeyForLevel(int level) {
    // Level 3 gives "StarsGainedInEachLevel3"; the level is not range-checked. The explicit
    // std::string is needed because a string_view cannot be joined to a string with +.
    return std::string(PrefKeys::StarsGainedInEachLevel) + std::to_string(level);
}

}  // namespace kovalane
