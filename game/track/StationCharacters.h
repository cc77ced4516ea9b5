#pragma once
// The passenger figures standing on either platform of a station.
// A plain record: the builders put the figures back, the run controller walks them at a stop.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Ref.h"

namespace kovalane {

struct StationCharacters {
    std::vector<kv::Ref<kv::GameObject>> _characterInStationLeftSide;
    std::vector<kv::Ref<kv::GameObject>> _characterInStationRightSide;
};

}  // namespace kovalane
