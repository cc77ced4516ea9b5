/*
 * Keeps a number within a range and announces its changes. A press or drag becomes a fraction
 * along the slide area, then a value through setNormalizedValue and SetValue, which calls Notify
 * only if the constrained value differs. Notify runs the code listener first, then the method
 * named in onChangeMethod. The handle and fill are not touched on that path: SyncVisuals derives
 * their anchors from the value separately.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/EnabledIds.h"
#include "engine/ui/internal/UiSystem.h"

namespace kv {
namespace {
[[maybe_unused]] const bool kDirectionNames = RegisterEnum<UiSliderDirection>();

bool Inside(const Vec4& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}
}  // namespace

float Slider::Constrain(float v) const {
    // A non-finite input leaves the current value standing, or gives the lower bound if that is
    // not finite either.
    if (!std::isfinite(v)) return std::isfinite(value) ? value : std::min(minValue, maxValue);
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    if (!(std::fabs(range) > 0) || !std::isfinite(range)) return 0;
    // Also right for a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - minValue) / range);
}

void Slider::setNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(Lerp(minValue, maxValue, Clamp01(t)));
}

void Slider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
}

void Slider::SetValue(float v) {
    const float next = Constrain(v);
    // Compared after constraining, so dragging on past the end of the range does not announce the
    // same value again.
    if (next == value) return;
    value = next;
    Notify();
}

void Slider::Notify() {
    // A hook that sets this slider again is heard, but not re-announced: no loops.
    if (notifying_) return;
    notifying_ = true;
    const float now = value;
    if (onValueChanged) onValueChanged(now);
    if (!onChangeMethod.empty()) {
        bool called = false;
        // No target named: the hook is on the slider's own object.
        GameObject* target = onChangeTarget.id().IsEmpty() ? &gameObject() : onChangeTarget.get();
        if (target) {
            for (const auto& c : target->components()) {
                const MethodInfo* m = c->type() ? c->type()->FindMethod(onChangeMethod) : nullptr;
                if (m && m->arity == 0 && c->isActiveAndEnabled()) {
                    // The loop ends after this call, so at most one component hears the change and
                    // the list is not walked further once the hook has run.
                    called = target->world().CallByName(c->id(), onChangeMethod);
                    break;
                }
            }
        }
        if (!called) LogWarning("change hook " + onChangeMethod + " found no listener");
    }
    notifying_ = false;
}

const std::vector<HandleId>& Slider::EnabledSliders() {
    return ui_internal::EnabledIds::Of<Slider>().ids();
}

void Slider::OnEnable() {
    ui_internal::EnabledIds::Of<Slider>().Add(id());
}

void Slider::OnDisable() {
    ui_internal::EnabledIds::Of<Slider>().Remove(id());
}

void Slider::SyncVisuals() {
    // The value is a public field and can be written without SetValue, so it is constrained here
    // first, with no notification.
    value = Constrain(value);
    const float t = normalizedValue();
    const bool vertical = direction == UiSliderDirection::Vertical;
    if (GameObject* fill = fillRect.get())
        if (auto* rt = fill->GetComponent<RectTransform>()) {
            rt->anchorMin = Vec2(0, 0);
            rt->anchorMax = vertical ? Vec2(1, t) : Vec2(t, 1);
        }
    if (GameObject* handle = handleRect.get())
        if (auto* rt = handle->GetComponent<RectTransform>()) {
            // Both anchors share t on the slide axis, so the handle follows a single point: at t =
            // 0.25 horizontally they are (0.25, 0) and (0.25, 1), while the fill spans 0 to 0.25.
            rt->anchorMin = vertical ? Vec2(0, t) : Vec2(t, 0);
            rt->anchorMax = vertical ? Vec2(1, t) : Vec2(t, 1);
        }
}

GameObject* Slider::SlideArea() const {
    // Anchors are fractions of the parent's rectangle, so measuring the finger in that same
    // rectangle makes its fraction match the handle's position.
    if (GameObject* h = handleRect.get(); h && h->parent()) return h->parent();
    if (GameObject* f = fillRect.get(); f && f->parent()) return f->parent();
    return &gameObject();
}

void Slider::SetFromPointer(const PointerEventData& e, bool allowPickUp) {
    GameObject* area = SlideArea();
    Vec4 r;
    Vec2 p;
    if (!e.ui || !area || !e.ui->LocalRect(*area, &r) ||
        !e.ui->WindowToLocal(*area, e.position, &p))
        return;
    const int axis = direction == UiSliderDirection::Vertical ? 1 : 0;
    const float start = axis ? r.y : r.x;
    const float extent = axis ? r.w : r.z;
    if (!(extent > 0)) return;
    if (allowPickUp) {
        grabOffset_ = 0;
        GameObject* handle = handleRect.get();
        Vec4 hr;
        Vec2 hp, centre;
        if (handle && e.ui->LocalRect(*handle, &hr) &&
            e.ui->WindowToLocal(*handle, e.position, &hp) && Inside(hr, hp) &&
            e.ui->LocalToWindow(*handle, Vec2(hr.x + hr.z * 0.5f, hr.y + hr.w * 0.5f), &centre)) {
            Vec2 centreInArea;
            if (e.ui->WindowToLocal(*area, centre, &centreInArea)) {
                // Remembers where on the handle the finger landed. Pressed at 104 with the centre
                // at 100, the offset is 4; dragging to 154 in an area from 0 to 200 then gives 150
                // / 200 = 0.75.
                grabOffset_ = p[axis] - centreInArea[axis];
                return;  // picked up where it is: the value does not jump
            }
        }
    }
    // A press beside the handle arrives with a zero offset, so the value jumps to the finger.
    // Positions beyond the ends are clamped by setNormalizedValue.
    setNormalizedValue((p[axis] - grabOffset_ - start) / extent);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (interactable) SetFromPointer(e, true);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable) SetFromPointer(e, false);
}

KV_REGISTER_COMPONENT(Slider) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("direction", &Slider::direction);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("interactable", &Slider::interactable);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("onChangeTarget", &Slider::onChangeTarget);
    t.Field("onChangeMethod", &Slider::onChangeMethod);
    // Registered with one argument, so it can be called by name, as a tween's AddValueCall does,
    // and still notifies listeners.
    t.Method("SetValue", &Slider::SetValue);
}

}  // namespace kv
