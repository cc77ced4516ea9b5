#pragma once
// A panel element that flies in from one side every time it is shown, always
// from the same place: its resting position is recorded the first time.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class MoveEffectHandler : public kv::Component {
public:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f;
    float moveDelay = 0;
    float defaultValue = 1000;  // world units it flies in from
    kv::Vec3 _InitialPosition{0, 0, 0};

protected:
    void OnEnable() override;
};

}  // namespace kovalane
