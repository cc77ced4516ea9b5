#pragma once
// The door leaves of one compartment. A plain record: the train lists one per
// compartment and slides the leaves on the platform side at a station.

#include "engine/core/Forward.h"
#include "engine/scene/Ref.h"

namespace kovalane {

struct Doors {
    kv::Ref<kv::GameObject> _DoorLF;  // left front
    kv::Ref<kv::GameObject> _DoorLB;  // left back
    kv::Ref<kv::GameObject> _DoorRF;  // right front
    kv::Ref<kv::GameObject> _DoorRB;  // right back
};

}  // namespace kovalane
