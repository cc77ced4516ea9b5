#pragma once
// One race theme: its scenery, the finish point the progress bar measures
// against, and its sky.

#include "engine/scene/Ref.h"
#include "game/race/ThemeSky.h"

namespace kv {
class GameObject;
class Transform;
}  // namespace kv

namespace kovalane {

struct ThemesInfo {
    kv::Ref<kv::GameObject> theme;
    kv::Ref<kv::Transform> finalPosition;
    ThemeSky skyBox;
};

}  // namespace kovalane
