// Path movers carry the traffic that does not need physics: cars over level
// crossings, carts, birds. The one decision to know: the mover walks its path
// by distance, so its speed is the same on bends and straights, and each frame
// is cut at the path's ends, so a long frame still reports every waypoint in
// order and turns a ping-pong at the right place.
// Events are sent after the object has been placed for the frame, and nothing
// of the mover is touched after them, so a handler may stop, restart or
// destroy it. It never uses physics and never moves anything but its object.

#include "engine/path/PathMover.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kv {
namespace {
// Pieces of path walked in one frame at most, so a stall on a tiny looped path
// cannot turn into thousands of events.
constexpr int kMaxLegsPerStep = 64;

struct Event {
    int index;  // -1: the end
};
}  // namespace

void PathMover::Start() {
    if (points.empty()) {
        LogWarning("Start: the path has no points");
        moving_ = false;
        return;
    }
    curve_ = PathCurve(points, smooth);
    const float length = curve_.Length();
    speedInUse_ = duration > 0.f ? length / duration : speed;
    if (!(speedInUse_ > 0.f) && length > 0.f)
        LogWarning("Start: speed is " + std::to_string(speedInUse_) + ", the object will not move");
    distance_ = 0.f;
    heading_ = 1.f;
    moving_ = true;
    paused_ = false;
    Place();
    GameObject* target = EventReceiver();
    for (const std::string* m : {&waypointMethod, &endMethod}) {
        if (m->empty() || !target) continue;
        bool found = false;
        for (const auto& c : target->components())
            if (c->type() && c->type()->FindMethod(*m)) found = true;
        if (!found)
            LogWarning("no component on " + target->Path() + " has the method '" + *m + "'");
    }
}

// A chosen receiver that has been destroyed gets nothing; the events do not
// fall back to this object.
GameObject* PathMover::EventReceiver() const {
    if (eventTarget.id().IsEmpty()) return &gameObject();
    return eventTarget.get();
}

void PathMover::Stop() {
    moving_ = false;
}
void PathMover::Pause() {
    paused_ = moving_;
}
void PathMover::Resume() {
    paused_ = false;
}

void PathMover::OnStart() {
    if (playOnStart) Start();
}

void PathMover::Place() {
    Transform& t = transform();
    t.setPosition(curve_.PointAt(distance_));
    if (orientToPath) {
        const Vec3 dir = curve_.DirectionAt(distance_) * heading_;
        if (glm::length(dir) > 1e-6f) t.setRotation(LookRotation(dir));
    }
}

void PathMover::Step() {
    if (!moving_ || paused_) return;
    const float length = curve_.Length();
    std::vector<Event> events;
    if (length <= 0.f) {
        // Nowhere to go: a one-way trip is over at once; a loop just stands.
        if (loop == PathLoop::Once) {
            moving_ = false;
            events.push_back({-1});
        }
    } else {
        float remaining = static_cast<float>(Time::deltaTime()) * std::max(speedInUse_, 0.f);
        const int last = static_cast<int>(curve_.PointCount()) - 1;
        for (int leg = 0; remaining > 0.f && moving_ && leg < kMaxLegsPerStep; ++leg) {
            const float end = heading_ > 0.f ? length : 0.f;
            const float room = std::abs(end - distance_);
            const float move = std::min(room, remaining);
            const float from = distance_;
            const float to = move >= room ? end : from + heading_ * move;
            // Waypoints passed on this piece, in the order they are met.
            if (heading_ > 0.f) {
                for (int i = 1; i <= last; ++i) {
                    const float d = curve_.DistanceOfPoint(i);
                    if (d > from && d <= to) events.push_back({i});
                }
            } else {
                for (int i = last - 1; i >= 0; --i) {
                    const float d = curve_.DistanceOfPoint(i);
                    if (d < from && d >= to) events.push_back({i});
                }
            }
            distance_ = to;
            remaining -= move;
            if (move < room) break;
            switch (loop) {
                case PathLoop::Once:
                    moving_ = false;
                    events.push_back({-1});
                    break;
                case PathLoop::Loop:
                    distance_ = 0.f;
                    break;
                case PathLoop::PingPong:
                    heading_ = -heading_;
                    break;
            }
        }
    }
    Place();
    // Copies: a handler may change or destroy this mover.
    const std::string waypoint = waypointMethod, finish = endMethod;
    const Ref<PathMover> self(this);
    for (const Event& e : events) {
        if (!self || IsDestroyed()) return;
        if (e.index < 0) {
            if (!finish.empty()) Send(finish, 0, false);
        } else if (!waypoint.empty()) {
            Send(waypoint, e.index, true);
        }
    }
}

void PathMover::Send(const std::string& method, int index, bool withIndex) {
    GameObject* target = EventReceiver();
    if (!target || target->IsDestroyed()) return;
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (c->IsDestroyed() || !c->type()) continue;
        const MethodInfo* m = c->type()->FindMethod(method);
        if (!m) continue;
        std::string error;
        std::vector<Value> args;
        if (m->arity == 1 && withIndex)
            args.push_back(Value(index));
        else if (m->arity != 0)
            continue;
        if (!m->invoke(c, args, nullptr, &error))
            LogWarning("calling '" + method + "' failed: " + error);
        return;
    }
}

KV_REGISTER_COMPONENT(PathMover) {
    t.Field("points", &PathMover::points);
    t.Field("speed", &PathMover::speed);
    t.Field("duration", &PathMover::duration);
    t.Field("smooth", &PathMover::smooth);
    t.Field("loop", &PathMover::loop);
    t.Field("orientToPath", &PathMover::orientToPath);
    t.Field("playOnStart", &PathMover::playOnStart);
    t.Field("eventTarget", &PathMover::eventTarget);
    t.Field("waypointMethod", &PathMover::waypointMethod);
    t.Field("endMethod", &PathMover::endMethod);
    t.Method("Start", &PathMover::Start);
    t.Method("Stop", &PathMover::Stop);
    t.Method("Pause", &PathMover::Pause);
    t.Method("Resume", &PathMover::Resume);
}

[[maybe_unused]] static const bool kPathLoopRegistered = RegisterEnum<PathLoop>();

}  // namespace kv
