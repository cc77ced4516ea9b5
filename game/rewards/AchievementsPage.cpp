// The achievements page.
//
// What it is for: letting the player see the ten slots the achievement
// handler watches, without waiting for one to pay out.
// The one decision: the page reads the scene's handler and the profile owner
// every time it is shown, so it is never behind a slot unlocked a frame ago.
// What it never does: unlock or pay; that is the handler's alone.

#include "game/rewards/AchievementsPage.h"

#include <algorithm>

#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/internal/PageSupport.h"
#include "game/rewards/AchivementHandler.h"

namespace kovalane {

namespace {
constexpr int kUnlockPoints = 10;  // what one train unlock adds to its counter
}

std::string AchievementsPage::SlotLine(int slot, int target, int reward, int progress,
                                       bool unlocked) {
    const std::string_view key = AchivementHandler::CounterKeyOf(slot);
    // A slot unlocks when its counter passes the target, so the goal is one
    // more; a train unlock adds 10 to its counter, so that goal is in trains.
    int goal = target + 1;
    std::string what;
    if (key == "distance") {
        what = "Drive " + std::to_string(goal) + " km";
    } else if (key == "unlockTrain") {
        goal = target / kUnlockPoints + 1;
        progress /= kUnlockPoints;
        what = "Unlock " + std::to_string(goal) + (goal == 1 ? " train" : " trains");
    } else {
        what = "Stop at " + std::to_string(goal) + " stations";
    }
    const std::string done =
        unlocked ? "DONE"
                 : std::to_string(std::clamp(progress, 0, goal)) + " / " + std::to_string(goal);
    return what + "   " + done + "   +" + std::to_string(reward) + " coins";
}

void AchievementsPage::Refresh() {
    frontend::ShowCoins(coins);
    AchivementHandler* handler = AchivementHandler::Instance();
    for (int slot = 0; slot < AchivementHandler::kSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        const int target =
            handler && i < handler->achivementTask.size() ? handler->achivementTask[i] : 0;
        const int reward =
            handler && i < handler->achivementReward.size() ? handler->achivementReward[i] : 0;
        const bool unlocked = handler && handler->IsUnlocked(slot);
        if (i < rows.size())
            if (kv::Text* row = rows[i].get())
                row->text =
                    SlotLine(slot, target, reward, AchivementHandler::ProgressOf(slot), unlocked);
        if (i < marks.size())
            if (kv::Image* mark = marks[i].get()) mark->setEnabled(unlocked);
    }
}

void AchievementsPage::OnEnable() {
    Refresh();
}

void AchievementsPage::OnClick(std::string click) {
    if (frontend::IsBackCommand(click)) frontend::GoToPage(backPage);
}

KV_REGISTER_COMPONENT(AchievementsPage) {
    t.Field("rows", &AchievementsPage::rows);
    t.Field("marks", &AchievementsPage::marks);
    t.Field("coins", &AchievementsPage::coins);
    t.Field("backPage", &AchievementsPage::backPage);
    t.Method("Refresh", &AchievementsPage::Refresh);
    t.Method("OnClick", &AchievementsPage::OnClick);
    t.CommandDispatcher("OnClick");
}

}  // namespace kovalane
