#pragma once
// Beside the junction slider: when the finger lets go, the slider springs
// back to the centre, so a branch is chosen only while it is held over.

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace kovalane {

class TrainDirectionChangeController : public kv::Component, public kv::PointerHandler {
public:
    void OnPointerUp(const kv::PointerEventData&) override { Release(); }
    /// Sets the slider on this object back to 0.
    void Release();
};

}  // namespace kovalane
