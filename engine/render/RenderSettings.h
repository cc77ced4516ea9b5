#pragma once
// The scene's sky and air: the sky gradient behind everything and the
// distance fog that softens the far track into it. One per scene; the first
// enabled one found is used, and a scene without one gets a bright day.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kv {

class RenderSettings : public Component {
public:
    Vec4 skyTopColor{0.36f, 0.58f, 0.90f, 1};
    Vec4 skyHorizonColor{0.80f, 0.89f, 0.97f, 1};
    bool fog = true;
    Vec4 fogColor{0.78f, 0.86f, 0.94f, 1};
    float fogStart = 150;
    float fogEnd = 600;
};

}  // namespace kv
