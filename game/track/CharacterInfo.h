#pragma once
// A passenger figure and the local position it is put back to on reset.
// A plain record: the builders put the figures back, the run controller walks them at a stop.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace kovalane {

struct CharacterInfo {
    kv::Ref<kv::GameObject> _Character;
    kv::Vec3 _InitialPosition{0, 0, 0};
};

}  // namespace kovalane
