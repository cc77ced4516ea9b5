#pragma once
// The junctions of one race theme, line by line, in the order the trains
// meet them: the run controller walks these lists when a race train takes a
// junction.

#include <vector>

#include "engine/scene/Component.h"
#include "game/track/TrackInfo.h"

namespace kovalane {

class ThemesManager : public kv::Component {
public:
    /// The one in the theme that is showing (only active themes are searched).
    static ThemesManager* Instance();

    std::vector<TrackInfo> trackChangePlayer1;  // the player's line
    std::vector<TrackInfo> trackChangePlayer2;  // the opponent's line
};

}  // namespace kovalane
