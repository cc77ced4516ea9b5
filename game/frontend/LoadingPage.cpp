// The loading scene.
//
// What it is for: the screen between the garage and a run, with a bar that
// shows the real progress of the background build of the next scene.
// The one decision: the bar reads the engine's load operation every frame
// as the share of the scene already built, so it is full on the frame the
// build ends, and the engine holds that frame before it switches the scene
// in; it never animates on its own.
// What it never does: leave when there is nothing to load; an empty
// destination keeps the loading screen up.

#include "game/frontend/LoadingPage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {

namespace {
constexpr double kStartDelay = 2.0;
}

void LoadingPage::OnStart() {
    if (kv::Image* bar = _ProgressBarSlider.get()) bar->fillAmount = 0;
    Invoke("RequestToLoadNextScene", kStartDelay);
}

void LoadingPage::RequestToLoadNextScene() {
    kv::StartRoutine(*this, ieLoadNextScene());
}

kv::Routine LoadingPage::ieLoadNextScene() {
    if (GlobalVariables::sSceneToBeLoaded.empty()) {
        kv::Log::Info("loading: nothing to load");
        co_return;
    }
    _async = kv::Scenes::LoadAsync(GlobalVariables::sSceneToBeLoaded);
    // The frame keeps the operation alive; the condition only borrows it
    // (a lambda holding a shared_ptr inside a co_await is freed twice by g++ 12).
    std::shared_ptr<kv::SceneLoadOperation> op = _async;
    kv::SceneLoadOperation* watched = op.get();
    co_await kv::WaitUntil{[watched] { return watched->isDone(); }};
    if (op->failed()) kv::Log::Warning("loading: " + op->sceneName() + " did not load");
}

void LoadingPage::Step() {
    if (!_async) return;
    if (kv::Image* bar = _ProgressBarSlider.get())
        bar->fillAmount = std::clamp(_async->progress() / kv::SceneLoadOperation::kBuilt, 0.f, 1.f);
}

float LoadingPage::progress() const {
    return _async ? _async->progress() : 0.f;
}

KV_REGISTER_COMPONENT(LoadingPage) {
    t.Field("_ProgressBarSlider", &LoadingPage::_ProgressBarSlider);
    t.Property("progress", &LoadingPage::progress);
    t.Method("RequestToLoadNextScene", &LoadingPage::RequestToLoadNextScene);
}

}  // namespace kovalane
