#pragma once
// The horn button: sounds while held, and every held frame tells the run
// controller, which rewards the horn inside a horn zone.

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace kovalane {

class HornCheckScript : public kv::Component, public kv::PointerHandler {
public:
    bool isHornClick = false;

    void HornDown();
    void HornUp();

    void OnPointerDown(const kv::PointerEventData&) override { HornDown(); }
    void OnPointerUp(const kv::PointerEventData&) override { HornUp(); }

protected:
    void Step() override;
};

}  // namespace kovalane
