/*
 * Registers the hint selector with reflection; the component has no behaviour here.
 */
#include "game/track/InstructionTriggerScript.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_COMPONENT(InstructionTriggerScript) {
    t.Field("mTriggerState", &InstructionTriggerScript::mTriggerState);
}

}  // namespace kovalane
