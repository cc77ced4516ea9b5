#pragma once
// A development aid, never called by the game: one round of "write, get
// killed, reopen" against a real profile file, for the crash test and
// tools/prefs_crash_trials. It reports what happened; the caller judges it.

#include <filesystem>
#include <string>

namespace kv {

struct PreferenceCrashTrialResult {
    bool started = false;             // the writer process ran and was reaped
    bool killedBySignal = false;      // it died of our SIGKILL, not of its own accord
    int valueBefore = 0;              // the counter before the writer started (0 when absent)
    int acknowledgedWrites = 0;       // writes the writer reported as returned
    int lastAcknowledged = 0;         // the last of them; valueBefore when there were none
    bool acknowledgedInOrder = true;  // acks were valueBefore+1, +2, ... with no gap
    int valueAfter = 0;               // the counter read back after the kill (0 when absent)
    bool reopenedCleanly = false;     // the store saves again and nothing was moved aside
    std::string problem;              // what went wrong in the harness or on reopen
};

/// The key the writer counts up in.
inline constexpr const char* kPreferenceCrashTrialKey = "crash.counter";

/// Starts a writer process that counts the key up in <dataDir>/profile.db and reports each
/// SetInt that returned, kills it with SIGKILL after killAfterMicroseconds, and reopens.
/// With killAfterWrites > 0 the wait starts only once the writer has reported that many
/// writes, so the kill lands among the writes however fast or loaded the machine is.
PreferenceCrashTrialResult RunPreferenceCrashTrial(const std::filesystem::path& dataDir,
                                                   int killAfterMicroseconds,
                                                   int killAfterWrites = 0);

}  // namespace kv
