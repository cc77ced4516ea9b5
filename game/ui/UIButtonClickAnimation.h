#pragma once
// The driving buttons' press effect: a dip of 0.2 while held, then a springy
// return. The "Halt" and "Horn" buttons come back larger (1.2 and 1.5) and
// stay so, to stand out on the driving screen.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace kovalane {

class UIButtonClickAnimation : public kv::Component, public kv::PointerHandler {
public:
    kv::Vec3 mv_ButtonScale{1, 1, 1};
    kv::Vec3 mv_ButtonScaleHAlt{1.2f, 1.2f, 1.2f};
    kv::Vec3 mv_ButtonScaleHorn{1.5f, 1.5f, 1.5f};
    kv::Vec3 MainVal{1, 1, 1};

    void OnPointerDown(const kv::PointerEventData&) override;
    void OnPointerUp(const kv::PointerEventData&) override;

protected:
    void OnStart() override;
};

}  // namespace kovalane
