#pragma once
// What physics hands to components after each fixed step: trigger overlaps
// beginning and ending, and solid collisions with their contact points.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace kv {

struct TriggerEvent {
    Ref<GameObject> other;    // the object whose collider this one overlaps
    Ref<Component> collider;  // the other collider component
};

struct CollisionEvent {
    Ref<GameObject> other;
    Ref<Component> collider;
    std::string otherTag;
    std::vector<Vec3> contactPoints;  // world space
    Vec3 normal{0, 1, 0};             // from the other object towards this one
    Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace kv
