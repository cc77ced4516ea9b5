/*
 * Registers the four door leaf references under their names, so reflection can reach them in a
 * Doors record.
 */
#include "game/train/Doors.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_RECORD(Doors) {
    t.Field("_DoorLF", &Doors::_DoorLF);
    t.Field("_DoorLB", &Doors::_DoorLB);
    t.Field("_DoorRF", &Doors::_DoorRF);
    t.Field("_DoorRB", &Doors::_DoorRB);
}

}  // namespace kovalane
