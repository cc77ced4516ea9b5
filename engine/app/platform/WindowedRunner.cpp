// The window front end's hooks, the same on every platform. What fills the
// interface, names the scene and hears the window's events is set by whoever
// starts a window run (the engine's host, a benchmark, a test) and read by the
// platform's Run when it makes its frame driver.

#include "engine/app/platform/WindowedRunner.h"

#include "engine/scene/ContentLibrary.h"

namespace kv {
namespace {

struct Settings {
    FrameDriver::Hooks hooks;
    std::filesystem::path contentDir;  // empty = the content library's default
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

}  // namespace

void WindowedRunner::SetUiHook(UiHook hook) {
    TheSettings().hooks.ui = std::move(hook);
}
void WindowedRunner::SetSceneNameHook(SceneNameHook hook) {
    TheSettings().hooks.sceneName = std::move(hook);
}
void WindowedRunner::SetEventsHook(EventsHook hook) {
    TheSettings().hooks.events = std::move(hook);
}
void WindowedRunner::SetContentDirectory(std::filesystem::path dir) {
    TheSettings().contentDir = std::move(dir);
}
void WindowedRunner::SetOverlayVisible(bool visible) {
    TheSettings().hooks.overlayVisible = visible;
}

const FrameDriver::Hooks& WindowedRunner::hooks() {
    return TheSettings().hooks;
}

std::filesystem::path WindowedRunner::contentDirectory() {
    const Settings& s = TheSettings();
    return s.contentDir.empty() ? ContentLibrary::DefaultContentDir() : s.contentDir;
}

}  // namespace kv
