// The survival marker.
//
// What it is for: objects a scene hands on to every later scene (a music
// player, a fader).
// The one decision: it marks its object once, when created; the scene loader
// only keeps objects at the top of a scene, so a marked child is kept with
// its whole top-level object.
// What it never does: remove duplicates; a scene loaded twice brings two.

#include "game/frontend/DontDestroy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kovalane {

void DontDestroy::OnCreate() {
    kv::GameObject* top = &gameObject();
    while (top->parent()) top = top->parent();
    top->world().MarkSurvivesLoad(top);
}

KV_REGISTER_COMPONENT(DontDestroy) {}

}  // namespace kovalane
