#pragma once
// A window onto content larger than itself: a finger drags the content (after
// a small dead zone, so taps on buttons inside stay taps), and on release it
// glides on and slows down. The content never leaves the viewport's edges:
// content larger than the viewport keeps it covered, smaller content rests at
// the top left. Everything under the viewport is clipped to it, for drawing
// and for fingers alike. The content should be a child of the viewport.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace kv {

class ScrollView : public Component, public PointerHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // empty: the scroll view's own object
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the glide speed left after one second.
    float decelerationRate = 0.135f;
    Vec2 velocity{0, 0};  // content units per second, while gliding
    /// How far one notch of a mouse wheel moves the content, in content units.
    float wheelStep = 80.0f;

    GameObject* ViewportObject() const;
    bool dragging() const { return dragging_; }

    /// Glides the content and keeps it inside the viewport; the UI system calls it
    /// once a frame with the unscaled frame time.
    void StepScroll(double unscaledDelta, const class UiSystem& ui);
    /// Moves the content by a window-pixel delta (masked to the scroll axes), kept inside.
    void MoveContent(Vec2 windowDelta, const class UiSystem& ui);
    /// Whether wheel notches like these would move this view at all: a list that
    /// scrolls sideways only also takes the ordinary up/down wheel.
    bool TakesWheel(Vec2 notches) const;
    /// Scrolls by wheel notches (y > 0 up, x > 0 right), at once and kept inside;
    /// a wheel stops any glide. Ignored while a finger drags the content.
    void ScrollByWheel(Vec2 notches, const class UiSystem& ui);

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    /// Ids of the scroll views enabled on active objects right now (any world).
    static const std::vector<HandleId>& EnabledViews();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Shifts the content back inside the viewport; reports which axes it touched.
    void Contain(const UiSystem& ui, bool* clampedX, bool* clampedY);
    bool dragging_ = false;
    Vec2 draggedThisFrame_{0, 0};  // content units moved by the finger since the last step
};

}  // namespace kv
