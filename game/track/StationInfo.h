#pragma once
// A station of a pattern: its stop volume, its stop marker and the barrier beyond it.
// A plain record: the pattern and level builders keep lists of them.

#include "engine/scene/Ref.h"

namespace kv {
class BoxCollider;
class GameObject;
}  // namespace kv

namespace kovalane {

struct StationInfo {
    kv::Ref<kv::BoxCollider> _StationTrigger;
    kv::Ref<kv::GameObject> _StationStopPoint;
    kv::Ref<kv::GameObject> _StationRoadBlocker;
};

}  // namespace kovalane
