#pragma once
// A value between minValue and maxValue that a finger sets by pressing and
// dragging along the slider: horizontal runs left (min) to right (max),
// vertical bottom (min) to top (max). The slider owns the anchors of its
// handle and fill rectangles and moves them to show the value; the finger is
// mapped through the handle's parent (the slide area), else the fill's parent,
// else the slider's own rectangle. Pressing on the handle picks it up where
// it is; pressing beside it jumps the value there.
//
// Every change of value, by finger or by code, calls the change hooks once;
// SetValueWithoutNotify is for code that must not be heard.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace kv {

KV_ENUM(UiSliderDirection, Horizontal = 0, Vertical = 1);

class Slider : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    UiSliderDirection direction = UiSliderDirection::Horizontal;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<GameObject> handleRect;
    Ref<GameObject> fillRect;
    /// Scene-declared change hook: a method registered by name (no arguments)
    /// on a component of onChangeTarget, or of the slider's own object when none is named.
    Ref<GameObject> onChangeTarget;
    std::string onChangeMethod;

    /// Code listeners, called with the new value.
    std::function<void(float)> onValueChanged;

    /// Clamps (and rounds, for whole numbers), stores, and tells the hooks if it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);
    /// What SetValue would store for v.
    float Constrain(float v) const;

    /// Moves the handle and fill anchors to the value; the layout calls it.
    void SyncVisuals();
    /// The object whose rectangle the finger is measured against.
    GameObject* SlideArea() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool WantsDrag() const override { return true; }
    bool DragStartsAtOnce() const override { return true; }

    /// Ids of the sliders enabled on active objects right now (any world).
    static const std::vector<HandleId>& EnabledSliders();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Notify();
    void SetFromPointer(const PointerEventData& e, bool allowPickUp);
    float grabOffset_ = 0;  // finger to handle centre, along the slide, in slide-area units
    bool notifying_ = false;
};

}  // namespace kv
