// Waypoint markers.
//
// What it is for: the points of traffic routes and scenery paths are empty
// objects; this component tags them so a scene file says what they are.
// The one decision to know: a route refers to a point's transform, not to
// this marker, so a point without the marker still works.
// What it never does: anything at run time.

#include "game/train/PointHandler.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_COMPONENT(PointHandler) {}

}  // namespace kovalane
