// The title scene: a picture, a pause, the next scene.
//
// What it is for: a title card between the splash and the menu when a build
// wants one.
// The one decision: the destination is scene data (`sceneName`), so the same
// component serves any title card.
// What it never does: check the destination; an unknown scene is refused and
// logged by the scene loader, and the title stays.

#include "game/frontend/TitlePageHandler.h"

#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"

namespace kovalane {

namespace {
kv::LazyInstance<TitlePageHandler> g_instance;
}

TitlePageHandler* TitlePageHandler::Instance() {
    return g_instance.Get();
}

void TitlePageHandler::OnStart() {
    SetToInitialValue();
}

void TitlePageHandler::SetToInitialValue() {
    kv::StartRoutine(*this, ieLoadNextScene());
}

kv::Routine TitlePageHandler::ieLoadNextScene() {
    co_await kv::WaitSeconds{loadTime};
    kv::Scenes::Load(sceneName);
}

KV_REGISTER_COMPONENT(TitlePageHandler) {
    t.Field("loadTime", &TitlePageHandler::loadTime);
    t.Field("sceneName", &TitlePageHandler::sceneName);
    t.Method("SetToInitialValue", &TitlePageHandler::SetToInitialValue);
}

}  // namespace kovalane
