/*
 * Turns the reason a run ended into the title and the explaining line of a result pop-up. One
 * switch picks the pair; the race endings then compare the verdict text with the shared constants,
 * and the other endings ignore it.
 */
#include "game/run/RunEnding.h"

namespace kovalane {

namespace {

// Level 3 with "crashed" gives "Level 3: crashed"; level 0 or below gives `alone`, which carries
// its own capital letter.
std::string Prefixed(int level, const std::string& what, const std::string& alone) {
    return level > 0 ? "Level " + std::to_string(level) + ": " + what : alone;
}

}  // namespace

RunEndingText DescribeRunEnd(RunEndReason reason, int careerLevel, const std::string& verdict) {
    switch (reason) {
        case RunEndReason::LevelComplete:
            return {careerLevel > 0 ? "Level " + std::to_string(careerLevel) + " complete"
                                    : "Run complete",
                    ""};
        case RunEndReason::RaceWon:
            if (verdict == kVerdictRedSignal) return {"Race won!", "Your rival ran a red signal"};
            if (verdict == kVerdictCrash) return {"Race won!", "Your rival crashed"};
            return {"Race won!", "You reached the finish first"};
        case RunEndReason::TimeOut:
            return {Prefixed(careerLevel, "out of time", "Out of time"),
                    "The clock ran out before the next station"};
        case RunEndReason::Crash:
            return {Prefixed(careerLevel, "crashed", "Crashed"),
                    "The train hit an obstacle on the line"};
        case RunEndReason::LeftTheRun:
            return {Prefixed(careerLevel, "run ended", "Run ended"), "You left the run"};
        case RunEndReason::RaceLost:
            // Compared by content, so the texts must match exactly. An empty verdict,
            // kVerdictFinish or an unlisted text falls to the last return, the finish wording.
            if (verdict == kVerdictRedSignal) return {"Race lost", "You ran a red signal"};
            if (verdict == kVerdictCrash) return {"Race lost", "Your train crashed"};
            if (verdict == kVerdictTime) return {"Race lost", "The race clock ran out"};
            if (verdict == kVerdictLeft) return {"Race lost", "You left the race"};
            return {"Race lost", "Your rival reached the finish first"};
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {"Run over", ""};
}

}  // namespace kovalane
