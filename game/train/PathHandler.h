#pragma once
// Glides a scenery object along a fixed path of points with the tweening
// package: once, or round and round.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class PathHandler : public kv::Component {
public:
    /// The object that moves.
    kv::Ref<kv::Transform> transformObject;
    /// Seconds for one pass along the path.
    float mSpeed = 0;
    /// The path's control points.
    std::vector<kv::Ref<kv::Transform>> path;
    /// ON_COMPLETE: one pass; LOOP: endless passes; ONCE, REMOVE: no movement.
    PATH_EVENT _pathEvent = PATH_EVENT::ON_COMPLETE;

    /// The end of a single pass.
    void OnPathComplete();

protected:
    void OnStart() override;
};

}  // namespace kovalane
