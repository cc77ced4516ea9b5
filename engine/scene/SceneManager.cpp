// The scene manager decides when a scene changes; the scene loader decides
// how its objects are built.
// - A load is only ever a request until the end of the frame, so no component
//   sees the world change under it in the middle of a step.
// - The new scene is built staged before the old one goes, so a scene that
//   fails to build leaves the old scene running, whole, with an error in the log.
// - One load at a time: a later request replaces an earlier one that has not
//   switched in yet (its staged objects are thrown away).
// It never decides which scene comes next; the game asks for that.

#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/internal/SceneLoader.h"

namespace kv {

struct SceneManager::AsyncLoad {
    std::string name;
    std::shared_ptr<SceneLoadOperation> op;
    std::unique_ptr<SceneLoader> build;
    int framesBuilt = 0;  // frames that have ended with the whole scene built
};

SceneManager::SceneManager(World& world, ContentLibrary& content)
    : world_(world), content_(content) {}

// The world may already be gone (it is torn down with the engine); an unfinished
// build's staged objects belong to it and go with it, so this touches nothing.
SceneManager::~SceneManager() {
    if (async_) FailOperation(*async_->op);
}

void SceneManager::FailOperation(SceneLoadOperation& op) {
    op.done_ = true;
    op.failed_ = true;
}

bool SceneManager::Initialise(std::string* error) {
    std::vector<std::string> lines;
    std::string orderError;
    if (!content_.LoadBuildOrder(&orderError)) {
        lines.push_back(orderError);
    } else {
        for (const ContentError& e : ContentValidator::CheckScenesAndPrefabs(content_))
            lines.push_back(e.ToString());
        if (content_.SceneNames().empty())
            lines.push_back(content_.DisplayName("scenes.json") + ": lists no scenes");
    }
    if (lines.empty()) return true;
    if (error) {
        error->clear();
        for (const std::string& l : lines) *error += (error->empty() ? "" : "\n") + l;
    }
    return false;
}

int SceneManager::SceneCount() const {
    return static_cast<int>(content_.SceneNames().size());
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!content_.HasScene(name)) {
        Log::Error("cannot load scene '" + std::string(name) + "': it is not in the build order");
        return false;
    }
    CancelAsync();
    pendingName_ = std::string(name);
    pendingLoad_ = true;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const auto& names = content_.SceneNames();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        Log::Error("cannot load scene #" + std::to_string(buildIndex) + ": the build order has " +
                   std::to_string(names.size()) + " scenes");
        return false;
    }
    return LoadScene(names[buildIndex]);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    if (!content_.HasScene(name)) {
        Log::Error("cannot load scene '" + std::string(name) + "': it is not in the build order");
        FailOperation(*op);
        return op;
    }
    CancelAsync();
    pendingLoad_ = false;
    async_ = std::make_unique<AsyncLoad>();
    async_->name = std::string(name);
    async_->op = op;
    async_->build = std::make_unique<SceneLoader>(world_, content_);
    async_->build->BeginScene(name);
    return op;
}

void SceneManager::CancelAsync() {
    if (!async_) return;
    auto cancelled = std::move(async_);
    cancelled->build->Discard();
    FailOperation(*cancelled->op);
}

void SceneManager::Update() {
    if (!async_ || async_->build->Finished()) return;
    async_->build->Step(asyncBudget_);
    // The last tenth is for the switch itself.
    const bool built = async_->build->Finished() && !async_->build->Failed();
    async_->op->Advance(SceneLoadOperation::kBuilt * (built ? 1.f : async_->build->Progress()));
}

void SceneManager::EndFrame() {
    if (pendingLoad_ && holdPlainLoads_) return;  // the window performs it after its fade
    if (pendingLoad_) {
        PerformPendingLoad();
        return;
    }
    if (async_ && async_->build->Finished()) {
        // The frame the build ends in has already stepped and is drawn with
        // the old progress; the next one steps with the build complete and is
        // drawn so; the switch comes at the end of the one after.
        if (!async_->build->Failed() && ++async_->framesBuilt < 3) return;
        auto load = std::move(async_);
        if (load->build->Failed()) {
            Log::Error("scene '" + load->name + "' failed to load; " + KeptScene() + ":\n" +
                       load->build->ErrorText());
            load->build->Discard();
            FailOperation(*load->op);
            return;
        }
        SwitchIn(*load->build, load->name);
        load->op->Advance(1.0f);
        load->op->done_ = true;
    }
}

void SceneManager::PerformPendingLoad() {
    if (!pendingLoad_) return;
    pendingLoad_ = false;
    const std::string name = std::move(pendingName_);
    SceneLoader build(world_, content_);
    build.BeginScene(name);
    if (!build.RunToEnd()) {
        Log::Error("scene '" + name + "' failed to load; " + KeptScene() + ":\n" +
                   build.ErrorText());
        build.Discard();
        return;
    }
    SwitchIn(build, name);
}

std::string SceneManager::KeptScene() const {
    return activeName_.empty() ? std::string("no scene was loaded before")
                               : "keeping '" + activeName_ + "'";
}

void SceneManager::SwitchIn(SceneLoader& build, const std::string& name) {
    world_.DestroySceneObjects();
    activeName_ = name;
    ++switches_;
    activeIndex_ = content_.SceneIndex(name);
    // Named before the commit, so the new scene's first log lines carry its name.
    Log::SetSceneName(name);
    build.Commit();
    Log::Info("scene '" + name + "' loaded");
    // A copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn(name);
}

int SceneManager::AddLoadListener(std::function<void(const std::string&)> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SceneManager::RemoveLoadListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

GameObject* SceneManager::InstantiatePrefab(std::string_view id, GameObject* parent,
                                            std::string* error) {
    if (parent && parent->IsDestroyed()) {
        if (error) *error = "cannot copy prefab '" + std::string(id) + "' under a destroyed object";
        Log::Error("cannot copy prefab '" + std::string(id) + "' under a destroyed object");
        return nullptr;
    }
    SceneLoader build(world_, content_);
    build.BeginPrefab(id, parent);
    if (!build.RunToEnd()) {
        const std::string text =
            "prefab '" + std::string(id) + "' cannot be built:\n" + build.ErrorText();
        Log::Error(text);
        if (error) *error = text;
        build.Discard();
        return nullptr;
    }
    GameObject* root = build.roots().empty() ? nullptr : build.roots().front();
    build.Commit();
    return root;
}

}  // namespace kv
