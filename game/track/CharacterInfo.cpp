/*
 * Registers a figure and its reset position with reflection as one record, under their member
 * names.
 */
#include "game/track/CharacterInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_RECORD(CharacterInfo) {
    t.Field("_Character", &CharacterInfo::_Character);
    t.Field("_InitialPosition", &CharacterInfo::_InitialPosition);
}

}  // namespace kovalane
