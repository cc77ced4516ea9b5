#pragma once
// A computer-driven train that runs its route of waypoints at a constant
// speed without physics. It waits until a start volume sets mb_IsStart, moves
// only while the run is in GamePlay, and comes to rest on its last waypoint.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class AIWayPointMovement : public kv::Component {
public:
    /// The train is moving; cleared by a collision with the player's train.
    bool mb_IsStart = false;
    /// Turn to face the waypoint headed for.
    bool mb_IsOrientToPath = false;
    /// The route, in order.
    std::vector<kv::Ref<kv::Transform>> _WayPoints;
    /// World units per second.
    float mf_Speed = 2;
    /// A waypoint counts as reached within this distance.
    float _fWayPointRadius = 1;
    /// Index of the waypoint headed for.
    int waypointID = 0;

    /// Back on waypoint 0, stopped: after a crash with this train and when a
    /// track pattern holding it is prepared again.
    void OnRequestToSetInitialPosition();

protected:
    void OnStart() override;
    void Step() override;
};

}  // namespace kovalane
