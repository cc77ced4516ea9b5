#pragma once
// Where an interface element sits inside its parent's rectangle, in reference
// pixels (1280x800 layout, origin bottom left). It lives beside the object's
// Transform: the layout places the element, and the Transform's local position
// (x, y), scale (x, y) and z angle are applied on top of it, so tweens that
// move, squash or rock a Transform animate interface elements too.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kv {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // fraction of this rectangle the position refers to
    Vec2 anchoredPosition{0, 0};  // pivot's offset from the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size beyond the distance between the anchors

    /// The rectangle inside a parent rectangle (x, y, width, height, in the
    /// parent's space): writes where the pivot lands and returns the rectangle
    /// relative to the pivot. Negative sizes are clamped to 0.
    Vec4 LocalRect(const Vec4& parentRect, Vec2* pivotInParent) const;

    /// Anchors at one corner or edge with the given size, for building layouts in code.
    void SetAnchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt);
    /// Stretches across the parent with margins (left, bottom, right, top).
    void SetStretched(const Vec4& margins);
};

}  // namespace kv
