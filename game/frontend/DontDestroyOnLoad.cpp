// The second survival marker, kept under its own name because scenes use both.
// It behaves exactly as DontDestroy: marks its top-level object once.

#include "game/frontend/DontDestroyOnLoad.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kovalane {

void DontDestroyOnLoad::OnCreate() {
    kv::GameObject* top = &gameObject();
    while (top->parent()) top = top->parent();
    top->world().MarkSurvivesLoad(top);
}

KV_REGISTER_COMPONENT(DontDestroyOnLoad) {}

}  // namespace kovalane
