#pragma once
// A level-crossing gate: two barrier arms that swing down once per pattern
// preparation when the engine reaches the crossing's approach volume.

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class OnTriggerFunctionalities : public kv::Component {
public:
    /// HornGateClose means armed; anything else means already closed this pass.
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    std::array<kv::Ref<kv::GameObject>, 2> _ArrayOfSceneObjects{};  // the barrier arms

    void OnTriggered();
    void OnHornTriggerEnter();
    void OnHornReset();
    void OnHornResetTrigger();
};

}  // namespace kovalane
