#pragma once
// What game code calls to change scenes: a static façade over the scene
// manager the engine made current. With none current, loads are ignored with
// a log line and names read empty, so a test without scenes cannot crash here.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/SceneManager.h"

namespace kv {

class Scenes {
public:
    static void SetCurrent(SceneManager* manager);
    static SceneManager* Current();

    /// Loads at the end of this frame; false if refused (unknown scene, no manager).
    static bool Load(std::string_view name);
    static bool Load(int buildIndex);
    /// Never nullptr.
    static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
    static std::string ActiveName();
    static int ActiveIndex();
    static int SceneCount();
};

}  // namespace kv
