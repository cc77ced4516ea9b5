#pragma once
// A flat shape filling its element's rectangle: a colour, one of the shapes
// the renderer generates, and a fill amount that cuts it (progress bars,
// timers). A raycast target image is what fingers hit; one with raycastTarget
// off lets them through to whatever is behind it.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawList.h"

namespace kv {

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    UiShape shape = UiShape::Rectangle;
    float cornerRadius = 12;  // reference pixels, rounded rectangles only
    float fillAmount = 1;     // 0..1
    UiFill fillMethod = UiFill::Horizontal;
    bool raycastTarget = true;
};

}  // namespace kv
