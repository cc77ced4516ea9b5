// Scenery movers along fixed paths.
//
// What it is for: birds, boats and the like that glide along an authored
// path while the train drives by. The tweening package does the moving; this
// puts the object on the first point and starts one pass or an endless loop.
// The one decision to know: mSpeed is the time of a pass, not a speed, so a
// longer path moves faster; the object faces along the path, turning over a
// tenth of a second so corners do not snap.
// The path runs in the mover's parent's frame, so scenery on a pattern goes
// along wherever the pattern is laid.
// What it never does: it never restarts a finished pass, and ONCE and REMOVE
// only place the object. Destroyed points are left out of the path; a missing
// object or an empty path does nothing.

#include "game/train/PathHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace kovalane {

void PathHandler::OnStart() {
    kv::Transform* mover = transformObject.get();
    if (!mover) return;

    // The path is run in the frame of the mover's parent: the same glide as
    // in world space while that frame stands still, and one that goes along
    // when a stretch of line holding both is laid somewhere else.
    kv::GameObject* parent = mover->gameObject().parent();
    const kv::Transform* frame = parent ? &parent->transform() : nullptr;
    std::vector<kv::Vec3> points;
    points.reserve(path.size());
    for (const kv::Ref<kv::Transform>& point : path) {
        if (const kv::Transform* p = point.get())
            points.push_back(frame ? frame->InverseTransformPoint(p->position()) : p->position());
    }
    if (points.empty()) return;
    if (frame)
        mover->localPosition = points.front();
    else
        mover->setPosition(points.front());

    if (_pathEvent != PATH_EVENT::ON_COMPLETE && _pathEvent != PATH_EVENT::LOOP) return;

    kv::TweenSettings s;
    s.duration = std::max(0.f, mSpeed);
    s.ease = kv::Ease::Linear;
    s.orientToPath = true;
    s.lookTime = 0.1f;
    s.space = frame ? kv::TweenSpace::Local : kv::TweenSpace::World;
    if (_pathEvent == PATH_EVENT::LOOP) {
        s.loop = kv::LoopKind::Loop;
        s.loopCount = 0;
    } else {
        s.CallOnComplete(this, "OnPathComplete");
    }
    kv::Tween::MovePath(&mover->gameObject(), std::move(points), s);
}

void PathHandler::OnPathComplete() {
    kv::Log::Info("OnPathComplete");
}

KV_REGISTER_COMPONENT(PathHandler) {
    t.Field("transformObject", &PathHandler::transformObject);
    t.Field("mSpeed", &PathHandler::mSpeed);
    t.Field("path", &PathHandler::path);
    t.Field("_pathEvent", &PathHandler::_pathEvent);
    t.Method("OnPathComplete", &PathHandler::OnPathComplete);
}

}  // namespace kovalane
