#pragma once
// The baked-light record of one renderer of a track piece: which of the
// piece's lightmaps it uses and where in it. Read when the piece gathers its
// renderers (LightMapScript).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kovalane {

class Tiling : public kv::Component {
public:
    int LightMapIndexNumber = 0;
    kv::Vec4 LightMapOffset{1, 1, 0, 0};
};

}  // namespace kovalane
