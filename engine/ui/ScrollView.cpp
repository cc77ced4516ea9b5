/*
 * Moves a content element by finger, wheel or glide and pushes it back inside the viewport after
 * each move. Drag events go through MoveContent, which adds up the distance really travelled;
 * StepScroll turns that sum into a velocity once per frame and, after release, spends the velocity
 * as a decaying glide. All movement is written to the content's anchoredPosition, and Contain has
 * the last word on it. Enabled views are also kept in a shared list of ids.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/EnabledIds.h"
#include "engine/ui/internal/UiSystem.h"

namespace kv {
namespace {
// Below this glide speed (content units per second) the content is at rest.
constexpr float kRestSpeed = 1.0f;

// How far [lo, hi] must shift to sit inside [viewLo, viewHi]; content shorter
// than the view is pinned to its start (left), or its end (top) when pinEnd.
float ContainShift(float lo, float hi, float viewLo, float viewHi, bool pinEnd) {
    if (hi - lo <= viewHi - viewLo) return pinEnd ? viewHi - hi : viewLo - lo;
    // Content longer than the view can leave a gap at one end only, so one shift is enough:
    // content from -250 to 50 in a view from 0 to 100 moves by +50 and then ends at 100.
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0;
}
}  // namespace

GameObject* ScrollView::ViewportObject() const {
    // Only an unset reference falls back to the own object; a named viewport that resolves to
    // nothing makes Contain give up instead.
    return viewport.id().IsEmpty() ? &gameObject() : viewport.get();
}

void ScrollView::Contain(const UiSystem& ui, bool* clampedX, bool* clampedY) {
    *clampedX = *clampedY = false;
    GameObject* c = content.get();
    GameObject* view = ViewportObject();
    GameObject* holder = c ? c->parent() : nullptr;
    RectTransform* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    Vec4 parentRect;
    if (!rt || !view || !holder || !ui.LocalRect(*holder, &parentRect)) return;

    // The content's rectangle in its parent's space, from its fields as they are
    // now (the cached layout may predate this frame's scrolling).
    Vec2 pivot;
    const Vec4 r = rt->LocalRect(parentRect, &pivot);
    const Vec3 offset = c->transform().localPosition;
    const Vec3 scale = c->transform().localScale;
    const Vec2 lo = pivot + Vec2(offset) + Vec2(r.x, r.y) * Vec2(scale);
    const Vec2 hi = lo + Vec2(r.z, r.w) * glm::abs(Vec2(scale));

    Vec2 viewLo, viewHi;
    // A viewport that is the content's parent already shares its space, so no trip through window
    // pixels is needed.
    if (view == holder) {
        viewLo = Vec2(parentRect.x, parentRect.y);
        viewHi = viewLo + Vec2(parentRect.z, parentRect.w);
    } else {
        Vec4 w;
        Vec2 a, b;
        if (!ui.WindowRect(*view, &w) || !ui.WindowToLocal(*holder, Vec2(w.x, w.y), &a) ||
            !ui.WindowToLocal(*holder, Vec2(w.x + w.z, w.y + w.w), &b))
            return;
        // The two converted corners can come out in swapped order, for instance under a mirrored
        // parent, so they are sorted per axis.
        viewLo = glm::min(a, b);
        viewHi = glm::max(a, b);
    }
    if (horizontal) {
        const float dx = ContainShift(lo.x, hi.x, viewLo.x, viewHi.x, false);
        rt->anchoredPosition.x += dx;
        *clampedX = dx != 0;
    }
    if (vertical) {
        const float dy = ContainShift(lo.y, hi.y, viewLo.y, viewHi.y, true);
        rt->anchoredPosition.y += dy;
        *clampedY = dy != 0;
    }
}

void ScrollView::MoveContent(Vec2 windowDelta, const UiSystem& ui) {
    GameObject* c = content.get();
    GameObject* holder = c ? c->parent() : nullptr;
    RectTransform* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    Vec2 a, b;
    // Converting two points and subtracting them cancels the parent's position, which leaves the
    // delta with only its scale and rotation applied.
    if (!rt || !holder || !ui.WindowToLocal(*holder, Vec2(0, 0), &a) ||
        !ui.WindowToLocal(*holder, windowDelta, &b))
        return;
    Vec2 d = b - a;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    const Vec2 before = rt->anchoredPosition;
    rt->anchoredPosition += d;
    bool cx, cy;
    Contain(ui, &cx, &cy);
    // Counts what is left after containment: a 30 unit drag pushed back by 20 adds 10, so pulling
    // against an edge builds up no speed.
    draggedThisFrame_ += rt->anchoredPosition - before;
}

bool ScrollView::TakesWheel(Vec2 notches) const {
    if (horizontal && (notches.x != 0 || (!vertical && notches.y != 0))) return true;
    return vertical && notches.y != 0;
}

void ScrollView::ScrollByWheel(Vec2 notches, const UiSystem& ui) {
    if (dragging_ || !TakesWheel(notches)) return;
    GameObject* c = content.get();
    RectTransform* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const float step = std::isfinite(wheelStep) ? wheelStep : 80.0f;
    // Wheel down reads further on: the content rises, or slides to the left.
    // A sideways-only list reads the up/down wheel as left/right, as desktop lists do.
    Vec2 d(0, 0);
    // One notch down (y = -1) with a step of 80 gives d.x = -80 in a sideways-only list. When both
    // axes scroll, the y notch is left to the vertical axis.
    if (horizontal) d.x = -(notches.x + (vertical ? 0.0f : -notches.y)) * step;
    if (vertical) d.y = -notches.y * step;
    rt->anchoredPosition += d;
    velocity = Vec2(0, 0);
    bool cx, cy;
    Contain(ui, &cx, &cy);
}

void ScrollView::StepScroll(double unscaledDelta, const UiSystem& ui) {
    const float dt = float(unscaledDelta);
    // Written as a negated test so that NaN is refused along with zero and negative times; the
    // division below needs dt above 0.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    if (dragging_) {
        // Follow the finger's speed, smoothed over a few frames so one jerky
        // frame does not fling the list.
        const Vec2 now = draggedThisFrame_ / dt;
        // At 1/60 s the weight is about 0.17, so a finger at 600 units per second lifts a resting
        // velocity to about 100 in one frame. The cap of 1 stops frames longer than 0.1 s from
        // overshooting. A finger held still feeds in zeros, which lets the speed die away before
        // release.
        velocity = glm::mix(velocity, now, std::min(1.0f, dt * 10.0f));
        draggedThisFrame_ = Vec2(0, 0);
    } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
        if (GameObject* c = content.get())
            if (auto* rt = c->GetComponent<RectTransform>()) {
                Vec2 d = velocity * dt;
                if (!horizontal) d.x = 0;
                if (!vertical) d.y = 0;
                rt->anchoredPosition += d;
            }
        const float rate =
            std::isfinite(decelerationRate) ? std::clamp(decelerationRate, 0.f, 1.f) : 0.135f;
        // The power of dt makes the slowdown independent of the frame rate: at 0.135 a speed of
        // 1000 is about 135 after a second, however many steps it took.
        velocity *= std::pow(rate, dt);
        if (std::fabs(velocity.x) < kRestSpeed) velocity.x = 0;
        if (std::fabs(velocity.y) < kRestSpeed) velocity.y = 0;
    } else {
        velocity = Vec2(0, 0);
    }
    bool cx, cy;
    // Runs at rest too, so content or a viewport that changed size is brought back without any
    // scrolling.
    Contain(ui, &cx, &cy);
    if (!dragging_) {
        if (cx) velocity.x = 0;
        if (cy) velocity.y = 0;
    }
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity = Vec2(0, 0);
    draggedThisFrame_ = Vec2(0, 0);
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (e.ui) MoveContent(e.delta, *e.ui);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    // The velocity is kept on purpose: the next StepScroll glides on with it, or zeroes it when
    // inertia is off.
    dragging_ = false;
}

const std::vector<HandleId>& ScrollView::EnabledViews() {
    return ui_internal::EnabledIds::Of<ScrollView>().ids();
}

void ScrollView::OnEnable() {
    ui_internal::EnabledIds::Of<ScrollView>().Add(id());
}

void ScrollView::OnDisable() {
    ui_internal::EnabledIds::Of<ScrollView>().Remove(id());
    // A drag flag left set would make the view ignore the wheel and never glide once enabled
    // again.
    dragging_ = false;
    velocity = Vec2(0, 0);
    draggedThisFrame_ = Vec2(0, 0);
}

KV_REGISTER_COMPONENT(ScrollView) {
    t.Field("content", &ScrollView::content);
    t.Field("viewport", &ScrollView::viewport);
    t.Field("horizontal", &ScrollView::horizontal);
    t.Field("vertical", &ScrollView::vertical);
    t.Field("inertia", &ScrollView::inertia);
    t.Field("decelerationRate", &ScrollView::decelerationRate);
    t.Field("velocity", &ScrollView::velocity);
    t.Field("wheelStep", &ScrollView::wheelStep);
}

}  // namespace kv
