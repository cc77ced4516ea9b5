#pragma once
// What a component implements to hear fingers on its element: press, release,
// click and drags. A component derives from Component and PointerHandler; the
// interface finds it on the element that was touched or on the nearest
// ancestor that has one (hold buttons such as brake and horn use down/up).

#include "engine/core/Forward.h"
#include "engine/core/Math.h"

namespace kv {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};       // window pixels, bottom-left origin
    Vec2 delta{0, 0};          // movement since the previous event of this finger
    Vec2 pressPosition{0, 0};  // where the finger came down
    /// Geometry of the current layout (window <-> element space); valid during the call only.
    const UiSystem* ui = nullptr;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    /// Always follows a down, wherever the finger is lifted; also when the press is cancelled.
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Lifted over the element it went down on, with no drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}

    /// True to receive the drag calls below (sliders, scroll views).
    virtual bool WantsDrag() const { return false; }
    /// True to start dragging on the first movement, without the small dead zone
    /// that lets a tap on a button inside a scroll view stay a tap.
    virtual bool DragStartsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace kv
