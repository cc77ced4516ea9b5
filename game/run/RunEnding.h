#pragma once
// What a result pop-up's title says happened, and the line under it that
// says why: "Level 3 complete", "Crashed" over "The train hit an obstacle on
// the line", "Race lost" over "You ran a red signal". The run controller
// picks the ending when the run ends; these are only the words.

#include <string>

namespace kovalane {

enum class RunEndReason { LevelComplete, RaceWon, TimeOut, Crash, LeftTheRun, RaceLost };

struct RunEndingText {
    std::string title;
    std::string line;
};

/// The race rules' reasons for a verdict, as they hand them over.
inline constexpr const char* kVerdictRedSignal = "signal passed at red";
inline constexpr const char* kVerdictCrash = "crash";
inline constexpr const char* kVerdictFinish = "finish line";
inline constexpr const char* kVerdictTime = "time";
inline constexpr const char* kVerdictLeft = "left";

/// `careerLevel` is the level's number in a career run, 0 otherwise;
/// `verdict` the race rules' reason (one of the above) for a race's endings.
RunEndingText DescribeRunEnd(RunEndReason reason, int careerLevel, const std::string& verdict = "");

}  // namespace kovalane
