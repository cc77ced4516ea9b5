#pragma once
// One junction of a pattern: on reset its points go back and its start volume comes back.
// A plain record: the pattern and level builders keep lists of them.

#include "engine/core/Forward.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TrackChangeHandler;

struct TrackInfo {
    kv::Ref<TrackChangeHandler> trackChanger;
    kv::Ref<kv::GameObject> startCollider;
};

}  // namespace kovalane
