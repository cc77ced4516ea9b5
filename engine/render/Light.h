#pragma once
// The scene's sun: one directional light shining along its object's forward
// axis, plus the ambient light that fills the shade. The first enabled light
// found is the one used.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kv {

class Light : public Component {
public:
    Vec4 color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    Vec4 ambientColor{0.42f, 0.45f, 0.52f, 1};
};

}  // namespace kv
