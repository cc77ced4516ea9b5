#pragma once
// The career levels' track builder. Only the state other code reads is here
// for now; the career builder fills in the rest (recipes, patterns, building).

#include "engine/scene/Component.h"

namespace kovalane {

class levelManager : public kv::Component {
  public:
    /// The builder of the running level, or nullptr outside career levels.
    static levelManager* mee();
    static void SetMee(levelManager* builder);
    /// True while a career level runs.
    static bool LevelMode;
    /// Stations stopped at so far in this level.
    static int stationsreached;

    int NumofStations = 0;
};

}  // namespace kovalane
