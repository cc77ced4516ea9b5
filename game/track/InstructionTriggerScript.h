#pragma once
// A tutorial hint volume: which hint the engine raises when it drives in.

#include "engine/scene/Component.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class InstructionTriggerScript : public kv::Component {
public:
    e_INSTRUCTION_TRIGGER mTriggerState = e_INSTRUCTION_TRIGGER::NoTrigger;
};

}  // namespace kovalane
