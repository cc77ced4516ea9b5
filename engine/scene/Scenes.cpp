// The static face of scene loading for game code. It holds no state of its
// own beyond the pointer the engine sets, so a fresh game in the same process
// starts clean by setting a new manager.

#include "engine/scene/Scenes.h"

#include "engine/core/Log.h"

namespace kv {
namespace {
SceneManager* g_manager = nullptr;

// Built by appending: g++ 12 at -O3 misreads "literal" + std::string as an overlap.
bool Refused(std::string_view what, std::string_view name) {
    std::string line = "no scene manager: load of ";
    line += what;
    line += name;
    line += " ignored";
    Log::Warning(line);
    return false;
}

std::shared_ptr<SceneLoadOperation> FailedOperation(std::string_view name) {
    // An operation that is already over, so a waiting loading screen never hangs.
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    SceneManager::FailOperation(*op);
    return op;
}
}  // namespace

void Scenes::SetCurrent(SceneManager* manager) {
    g_manager = manager;
}
SceneManager* Scenes::Current() {
    return g_manager;
}

bool Scenes::Load(std::string_view name) {
    return g_manager ? g_manager->LoadScene(name) : Refused("scene ", name);
}

bool Scenes::Load(int buildIndex) {
    return g_manager ? g_manager->LoadScene(buildIndex)
                     : Refused("scene #", std::to_string(buildIndex));
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(std::string_view name) {
    if (g_manager) return g_manager->LoadSceneAsync(name);
    Refused("scene ", name);
    return FailedOperation(name);
}

std::string Scenes::ActiveName() {
    return g_manager ? g_manager->ActiveName() : std::string();
}
int Scenes::ActiveIndex() {
    return g_manager ? g_manager->ActiveIndex() : -1;
}
int Scenes::SceneCount() {
    return g_manager ? g_manager->SceneCount() : 0;
}

}  // namespace kv
