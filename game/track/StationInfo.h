#pragma once
// A station of a pattern: its stop volume, its stop marker and the barrier beyond it.
// A plain record: the pattern and level builders keep lists of them.

#include "engine/core/Forward.h"
#include "engine/scene/Ref.h"

namespace kovalane {

struct StationInfo {
    kv::Ref<kv::BoxCollider> _StationTrigger;
    kv::Ref<kv::GameObject> _StationStopPoint;
    kv::Ref<kv::GameObject> _StationRoadBlocker;
};

}  // namespace kovalane
