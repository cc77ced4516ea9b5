#pragma once
// A button that squashes to 0.9 while a finger holds it and springs back to
// its resting scale when let go.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace kovalane {

class ButtonAnimation : public kv::Component, public kv::PointerHandler {
public:
    bool _pressed = false;
    bool mb_btnDown = false;
    kv::Vec3 Scalval{1, 1, 1};  // the scale restored on release

    void OnPointerDown(const kv::PointerEventData&) override { _pressed = true; }
    void OnPointerUp(const kv::PointerEventData&) override { _pressed = false; }

protected:
    void Step() override;
};

}  // namespace kovalane
