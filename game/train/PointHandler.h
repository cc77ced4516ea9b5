#pragma once
// Marks a waypoint of a route or a path in the scene. It does nothing at run
// time; level designers find the points by it, and routes refer to their
// transforms.

#include "engine/scene/Component.h"

namespace kovalane {

class PointHandler : public kv::Component {};

}  // namespace kovalane
