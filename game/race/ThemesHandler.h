#pragma once
// The race tier's dressing: one object per tier (the start gantry and prize
// board of that tier), shown for the tier the player paid for.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class ThemesHandler : public kv::Component {
public:
    std::vector<kv::Ref<kv::GameObject>> Themes;

protected:
    void OnStart() override;
};

}  // namespace kovalane
