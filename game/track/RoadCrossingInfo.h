#pragma once
// A road level crossing of a pattern: its horn zone and its gate.
// A plain record: the pattern and level builders keep lists of them.

#include "engine/core/Forward.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class OnTriggerFunctionalities;

struct RoadCrossingInfo {
    kv::Ref<kv::GameObject> hornCollider;
    kv::Ref<OnTriggerFunctionalities> onTrigger;
};

}  // namespace kovalane
