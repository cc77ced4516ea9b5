#pragma once
// The menu's achievements page: the ten slots, each with what it asks for,
// how far the player has come and what it pays; unlocked slots are marked.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class AchievementsPage : public kv::Component {
public:
    std::vector<kv::Ref<kv::Text>> rows;    // one line per slot, in slot order
    std::vector<kv::Ref<kv::Image>> marks;  // the tick shown on an unlocked slot
    kv::Ref<kv::Text> coins;                // the page's coin badge
    int backPage = 0;

    /// The text of one slot's line ("Stop at 20 stations   12 / 20   +500 coins").
    static std::string SlotLine(int slot, int target, int reward, int progress, bool unlocked);
    void Refresh();
    void OnClick(std::string click);

protected:
    void OnEnable() override;
};

}  // namespace kovalane
