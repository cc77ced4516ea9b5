#pragma once
// Loads scenes by name or build index. A load never happens in the middle of
// a frame: it is requested, and the engine performs it at the end of the frame
// (EndFrame), or, for an asynchronous load, builds it a slice per frame
// (Update) and switches it in at the end of the frame after the last slice.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Forward.h"

namespace kv {

/// What LoadSceneAsync hands back: read it each frame for a loading bar.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    /// Progress once every object of the scene is built; the rest is the switch.
    static constexpr float kBuilt = 0.9f;
    /// 0..kBuilt while building, 1 once the scene is switched in. Never goes down.
    /// A built scene switches in only after one whole frame has stepped and
    /// been drawn at kBuilt, so a loading bar is seen full.
    float progress() const { return progress_; }
    /// True once switched in, or once it failed or another load replaced it.
    bool isDone() const { return done_; }
    /// True if it ended without switching its scene in.
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    void Advance(float p) {
        if (p > progress_) progress_ = p;
    }
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    SceneManager(World& world, ContentLibrary& content);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Reads the build order and checks every scene and prefab file once, so
    /// the game refuses to start on a bad file. *error lists every problem,
    /// one per line.
    bool Initialise(std::string* error);

    int SceneCount() const;
    /// Requests a load at the end of this frame; a later request in the same
    /// frame wins. False (logged) for a scene not in the build order.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    /// Starts building over the next frames. Never nullptr: an unknown scene
    /// gives an operation that is already done and failed.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    /// Once a frame after World::EndFrame: advances an asynchronous build by one slice.
    void Update();
    /// Once a frame after Update: performs a pending load (unless held).
    void EndFrame();

    /// A window in play holds a plain load at its frame's end so the picture
    /// can fade out first; the game runs no frame meanwhile and then gets the
    /// load as if it had come at that frame's end. Off (the default) for
    /// headless runs, scenarios and replays.
    void SetHoldPlainLoads(bool hold) { holdPlainLoads_ = hold; }
    /// A plain load requested and not yet performed.
    bool PlainLoadWaiting() const { return pendingLoad_; }
    /// Performs a waiting plain load now, held or not.
    void PerformPendingLoad();

    /// Name and build index of the scene last switched in ("" and -1 before).
    const std::string& ActiveName() const { return activeName_; }
    int ActiveIndex() const { return activeIndex_; }
    /// Scenes switched in so far: a reload of the same scene counts too.
    long long switches() const { return switches_; }
    /// Whether an asynchronous build is under way (the old scene still shows).
    bool building() const { return async_ != nullptr; }

    /// Told the scene's name after each load. Returns an id for RemoveLoadListener.
    int AddLoadListener(std::function<void(const std::string&)> listener);
    void RemoveLoadListener(int id);

    /// Units of work (objects, references) an asynchronous build does per Update.
    void SetAsyncBudget(int unitsPerUpdate) {
        asyncBudget_ = unitsPerUpdate > 0 ? unitsPerUpdate : 1;
    }

    /// Builds a prefab now as ordinary objects (see Prefabs.h).
    GameObject* InstantiatePrefab(std::string_view id, GameObject* parent, std::string* error);

    World& world() const { return world_; }
    ContentLibrary& content() const { return content_; }

    /// Ends an operation without a scene switch (failed, refused or replaced).
    static void FailOperation(SceneLoadOperation& op);

private:
    struct AsyncLoad;
    void CancelAsync();
    void SwitchIn(SceneLoader& build, const std::string& name);
    std::string KeptScene() const;

    World& world_;
    ContentLibrary& content_;
    std::string pendingName_;  // a synchronous load waiting for EndFrame
    bool pendingLoad_ = false;
    bool holdPlainLoads_ = false;
    std::unique_ptr<AsyncLoad> async_;
    std::string activeName_;
    int activeIndex_ = -1;
    long long switches_ = 0;
    int asyncBudget_ = 200;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
};

}  // namespace kv
