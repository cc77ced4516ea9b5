/*
 * Registers the junction record's two references with reflection under their member names, so both
 * are reachable by name.
 */
#include "game/track/TrackInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/track/TrackChangeHandler.h"

namespace kovalane {

KV_REGISTER_RECORD(TrackInfo) {
    t.Field("trackChanger", &TrackInfo::trackChanger);
    t.Field("startCollider", &TrackInfo::startCollider);
}

}  // namespace kovalane
