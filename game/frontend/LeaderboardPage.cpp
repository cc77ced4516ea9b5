// The leaderboard page.
//
// What it is for: a page that answers the menu's LEADERBOARD button with the
// player's best runs, with no network and no account.
// The one decision: it reads the stored bests every time it is shown.
// What it never does: write; the run's recorder does that.

#include "game/frontend/LeaderboardPage.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/frontend/BestRuns.h"
#include "game/frontend/internal/PageSupport.h"

namespace kovalane {

void LeaderboardPage::Refresh() {
    std::size_t i = 0;
    for (std::string_view mode : bestruns::kModes) {
        if (i < rows.size())
            if (kv::Text* row = rows[i].get())
                row->text = std::string(mode) + ":   " + bestruns::Describe(bestruns::Load(mode));
        ++i;
    }
}

void LeaderboardPage::OnEnable() {
    Refresh();
}

void LeaderboardPage::OnClick(std::string click) {
    if (frontend::IsBackCommand(click)) frontend::GoToPage(backPage);
}

KV_REGISTER_COMPONENT(LeaderboardPage) {
    t.Field("rows", &LeaderboardPage::rows);
    t.Field("backPage", &LeaderboardPage::backPage);
    t.Method("Refresh", &LeaderboardPage::Refresh);
    t.Method("OnClick", &LeaderboardPage::OnClick);
    t.CommandDispatcher("OnClick");
}

}  // namespace kovalane
