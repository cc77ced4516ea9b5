#pragma once
// Moves its object along an authored path of points at a speed or over a
// set time, with events by method name at each waypoint and at the end. Road
// vehicles at level crossings use it: the crossing's start volume calls Start.

#include <string>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/path/PathCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kv {

KV_ENUM(PathLoop,
        Once = 0,      // to the last point, then the end event
        Loop = 1,      // back to the first point after the last, endlessly
        PingPong = 2,  // there and back, endlessly
);

class PathMover : public Component {
public:
    // Scene data.
    std::vector<Vec3> points;  // world positions, in order
    float speed = 5.f;         // world units per second
    float duration = 0.f;      // seconds for one pass; above 0 it wins over speed
    bool smooth = false;       // a curve through the points, else straight segments
    PathLoop loop = PathLoop::Once;
    bool orientToPath = true;  // face the direction of travel
    bool playOnStart = false;
    /// Receives the events: the first of its components that registers the
    /// method gets the call. Empty: this mover's own object.
    Ref<GameObject> eventTarget;
    /// Called at each point reached after the first; with the point's index if
    /// the method takes one number.
    std::string waypointMethod;
    /// Called when a Once path reaches its last point.
    std::string endMethod;

    /// From the first point, placing the object on it.
    void Start();
    /// Stands still where it is; a later Start begins again from the first point.
    void Stop();
    void Pause();
    void Resume();

    bool IsMoving() const { return moving_ && !paused_; }
    bool IsPaused() const { return moving_ && paused_; }
    /// How far along the path the object is.
    float Distance() const { return distance_; }
    const PathCurve& Curve() const { return curve_; }

protected:
    void OnStart() override;
    void Step() override;

private:
    void Place();
    GameObject* EventReceiver() const;
    void Send(const std::string& method, int index, bool withIndex);

    PathCurve curve_;
    float speedInUse_ = 0.f;
    float distance_ = 0.f;
    float heading_ = 1.f;  // +1 out along the path, -1 on the way back
    bool moving_ = false;
    bool paused_ = false;
};

}  // namespace kv
