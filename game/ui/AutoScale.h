#pragma once
// Stretches its object by the screen's aspect ratio on one axis, once, when
// it starts.

#include "engine/scene/Component.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class AutoScale : public kv::Component {
public:
    CURRENT_AXIS _axis = CURRENT_AXIS::X_AXIS;

protected:
    void OnStart() override;
};

}  // namespace kovalane
