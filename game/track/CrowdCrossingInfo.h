#pragma once
// A pedestrian crossing of a pattern: its horn zone.
// A plain record: the pattern and level builders keep lists of them.

#include "engine/core/Forward.h"
#include "engine/scene/Ref.h"

namespace kovalane {

struct CrowdCrossingInfo {
    kv::Ref<kv::GameObject> hornCollider;
};

}  // namespace kovalane
