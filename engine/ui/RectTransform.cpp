/*
 * Resolves anchors, pivot and size into a rectangle, and offers two setters that fill those fields
 * for common layouts.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Reflection.h"

namespace kv {

Vec4 RectTransform::LocalRect(const Vec4& parentRect, Vec2* pivotInParent) const {
    const Vec2 origin(parentRect.x, parentRect.y);
    const Vec2 extent(parentRect.z, parentRect.w);
    const Vec2 lo = origin + anchorMin * extent;
    const Vec2 hi = origin + anchorMax * extent;
    // Equal anchors make hi - lo zero, so sizeDelta is then the whole size.
    const Vec2 size = glm::max(hi - lo + sizeDelta, Vec2(0, 0));
    // The pivot is placed within the anchor span, not within the final size.
    if (pivotInParent) *pivotInParent = lo + (hi - lo) * pivot + anchoredPosition;
    return Vec4(-size * pivot, size);
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

void RectTransform::SetStretched(const Vec4& margins) {
    anchorMin = Vec2(0, 0);
    anchorMax = Vec2(1, 1);
    pivot = Vec2(0.5f, 0.5f);
    // Left/bottom push the rectangle in, right/top pull it back.
    sizeDelta = Vec2(-(margins.x + margins.z), -(margins.y + margins.w));
    // Recentres for uneven margins: left 10 and right 30 in a 1280 parent give width 1240 and
    // offset -10, so the edges land at 10 and 1250.
    anchoredPosition = Vec2((margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f);
}

KV_REGISTER_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace kv
