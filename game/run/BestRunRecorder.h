#pragma once
// Watches the run and offers it to the leaderboard's bests once, when its
// result shows: the distance, the time driven and the stars.

#include <string>

#include "engine/scene/Component.h"

namespace kovalane {

class BestRunRecorder : public kv::Component {
public:
    float drivenSeconds = 0;  // game time spent in play
    bool recorded = false;

    /// "Endless", "Career" or "Race" for this run; empty in the tutorial.
    static std::string ModeOfRun();

protected:
    void Step() override;
};

}  // namespace kovalane
