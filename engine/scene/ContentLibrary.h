#pragma once
// Where the game's content lives on disk, the build order of its scenes, and
// the parsed JSON documents of scene and prefab files, each read once.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Value.h"

namespace kv {

class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path root);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    /// $KOVALANE_CONTENT if set; else <dir of the program>/../content if it holds
    /// scenes.json; else the source tree's content folder.
    static std::filesystem::path DefaultContentDir();

    const std::filesystem::path& root() const { return root_; }

    /// Reads scenes.json again; false with a message if it is missing or malformed.
    bool LoadBuildOrder(std::string* error);
    /// The build order (index 0 first); read on first use.
    const std::vector<std::string>& SceneNames() const;
    bool HasScene(std::string_view name) const;
    /// Build index of a scene, or -1.
    int SceneIndex(std::string_view name) const;
    /// True if prefabs/<id>.json exists; ids never leave the prefabs folder.
    bool HasPrefab(std::string_view id) const;

    std::filesystem::path ScenePath(std::string_view name) const;
    std::filesystem::path PrefabPath(std::string_view id) const;
    /// How a file is named in messages: "content/scenes/Boot.json".
    std::string DisplayName(std::string_view relativePath) const;

    /// Parsed documents, cached for the life of the library. nullptr with a
    /// message (without the file's name) on a missing file or a JSON syntax
    /// error (with line and column).
    /// Pointers stay valid until ClearCache().
    const Value* SceneDocument(std::string_view name, std::string* error);
    const Value* PrefabDocument(std::string_view id, std::string* error);
    /// Any file by its path relative to the root ("scenes/Boot.json").
    const Value* Document(std::string_view relativePath, std::string* error);
    void ClearCache();

    /// Scene names and prefab ids must be plain relative names: no "..", no
    /// leading '/', no backslash, nothing empty between slashes.
    static bool IsSafeId(std::string_view id);

private:
    void EnsureBuildOrder() const;

    std::filesystem::path root_;
    mutable bool buildOrderRead_ = false;
    mutable std::vector<std::string> sceneNames_;
    std::unordered_map<std::string, std::unique_ptr<Value>> documents_;
};

}  // namespace kv
