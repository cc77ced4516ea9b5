#pragma once
// Builds the objects of one scene or prefab file into a world, staged: the
// objects exist with every field set but get no calls and are invisible to
// finds until Commit(). The work can be done in one go or in slices of a few
// objects per frame (asynchronous loads).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/ContentValidator.h"

namespace kv {

class SceneLoader {
public:
    SceneLoader(World& world, ContentLibrary& content);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    /// Starts building scenes/<name>.json. False (with errors()) if the file
    /// cannot even be read; the build is then finished and failed.
    bool BeginScene(std::string_view name);
    /// Starts building prefabs/<id>.json as one tree under parent (nullptr = a root).
    bool BeginPrefab(std::string_view id, GameObject* parent = nullptr);

    /// Does at most `budget` units of work (one unit: an object created or a
    /// reference resolved). True once the build is finished, failed or not.
    bool Step(int budget);
    /// Step until finished; true if it succeeded.
    bool RunToEnd();

    bool Finished() const;
    bool Failed() const;
    /// 0..1 of the work known so far; never goes down.
    float Progress() const;
    const std::vector<ContentError>& errors() const;
    /// Every error on its own line.
    std::string ErrorText() const;

    /// The top objects built (one for a prefab).
    const std::vector<GameObject*>& roots() const;
    /// Makes a finished, successful build live: survivors are marked, then
    /// every component gets its lifecycle calls. Once only.
    void Commit();
    /// Throws the staged objects away at the end of the frame (they never got a call).
    void Discard();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
