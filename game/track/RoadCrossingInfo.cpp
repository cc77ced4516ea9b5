/*
 * Registers a road crossing's horn zone and gate reference with reflection, so the pair is
 * described as one record.
 */
#include "game/track/RoadCrossingInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/track/OnTriggerFunctionalities.h"

namespace kovalane {

KV_REGISTER_RECORD(RoadCrossingInfo) {
    t.Field("hornCollider", &RoadCrossingInfo::hornCollider);
    t.Field("onTrigger", &RoadCrossingInfo::onTrigger);
}

}  // namespace kovalane
