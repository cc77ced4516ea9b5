// Computer-driven trains on a route of waypoints.
//
// What it is for: the trains the player meets at red signals and crosses at
// junctions. They are scenery that must look like it drives, so they glide
// from waypoint to waypoint at a constant speed instead of riding the rails.
// The one decision to know: a waypoint is "reached" within a radius, and the
// index never goes past the last one, so a train heading for its last waypoint
// simply closes the gap and stands on it; there is no end event.
// What it never does: it never touches physics or the run state, and it never
// moves outside GamePlay, so a paused or finished run freezes the traffic too.
// A route that is empty or whose waypoints were destroyed leaves the train
// standing rather than pointing it at nothing.

#include "game/train/AIWayPointMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {

namespace {

bool IsFinite(const kv::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void AIWayPointMovement::OnStart() {
    waypointID = 0;
}

void AIWayPointMovement::Step() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || !mb_IsStart) return;
    if (_WayPoints.empty()) return;

    const int last = static_cast<int>(_WayPoints.size()) - 1;
    // A scenario or a scene file may hand us any index; keep it on the route.
    waypointID = std::clamp(waypointID, 0, last);

    kv::Transform& self = transform();
    kv::Transform* target = _WayPoints[static_cast<std::size_t>(waypointID)].get();
    if (!target) return;  // its waypoint was removed with its pattern: stand still

    const kv::Vec3 here = self.position();
    if (glm::distance(here, target->position()) <= _fWayPointRadius && waypointID < last) {
        ++waypointID;
        target = _WayPoints[static_cast<std::size_t>(waypointID)].get();
        if (!target) return;
    }

    const kv::Vec3 goal = target->position();
    if (!IsFinite(goal) || !IsFinite(here)) return;
    const kv::Vec3 gap = goal - here;
    const float distance = glm::length(gap);
    // A negative speed would back the train away from its route.
    const float step = std::max(0.f, mf_Speed) * static_cast<float>(kv::Time::deltaTime());
    if (distance <= step || distance <= 0.f) {
        self.setPosition(goal);
    } else if (step > 0.f) {
        self.setPosition(here + gap * (step / distance));
    }

    if (mb_IsOrientToPath) self.LookAt(goal);  // LookAt ignores a target it stands on
}

void AIWayPointMovement::OnRequestToSetInitialPosition() {
    waypointID = 0;
    if (!_WayPoints.empty()) {
        if (kv::Transform* first = _WayPoints.front().get())
            transform().setPosition(first->position());
    }
    mb_IsStart = false;
}

KV_REGISTER_COMPONENT(AIWayPointMovement) {
    t.Field("mb_IsStart", &AIWayPointMovement::mb_IsStart);
    t.Field("mb_IsOrientToPath", &AIWayPointMovement::mb_IsOrientToPath);
    t.Field("_WayPoints", &AIWayPointMovement::_WayPoints);
    t.Field("mf_Speed", &AIWayPointMovement::mf_Speed);
    t.Field("_fWayPointRadius", &AIWayPointMovement::_fWayPointRadius);
    t.Field("waypointID", &AIWayPointMovement::waypointID);
    t.Method("OnRequestToSetInitialPosition", &AIWayPointMovement::OnRequestToSetInitialPosition);
}

}  // namespace kovalane
