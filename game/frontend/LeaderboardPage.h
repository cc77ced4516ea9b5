#pragma once
// The menu's leaderboard page: the player's own best run of each mode,
// kept on this machine.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class LeaderboardPage : public kv::Component {
public:
    std::vector<kv::Ref<kv::Text>> rows;  // one per mode, in the order of bestruns::kModes
    int backPage = 0;

    void Refresh();
    void OnClick(std::string click);

protected:
    void OnEnable() override;
};

}  // namespace kovalane
