/*
 * Registers the crossing's single object reference with reflection as a record.
 */
#include "game/track/CrowdCrossingInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_RECORD(CrowdCrossingInfo) {
    t.Field("hornCollider", &CrowdCrossingInfo::hornCollider);
}

}  // namespace kovalane
