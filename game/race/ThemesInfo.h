#pragma once
// One race theme: its scenery, the finish point the progress bar measures
// against, and its sky.

#include "engine/core/Forward.h"
#include "engine/scene/Ref.h"
#include "game/race/ThemeSky.h"

namespace kovalane {

struct ThemesInfo {
    kv::Ref<kv::GameObject> theme;
    kv::Ref<kv::Transform> finalPosition;
    ThemeSky skyBox;
};

}  // namespace kovalane
