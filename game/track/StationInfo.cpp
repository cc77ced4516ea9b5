/*
 * Registers a station's stop collider, stop marker and road blocker with reflection; the first is
 * a component, the others whole objects.
 */
#include "game/track/StationInfo.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_RECORD(StationInfo) {
    t.Field("_StationTrigger", &StationInfo::_StationTrigger);
    t.Field("_StationStopPoint", &StationInfo::_StationStopPoint);
    t.Field("_StationRoadBlocker", &StationInfo::_StationRoadBlocker);
}

}  // namespace kovalane
