// Back navigation for pages that have nothing else to do.
//
// What it is for: keeping every page of the menu reachable and leavable,
// with the same back key, before its real controller exists.
// The one decision: it answers only the back commands, so a page that later
// gets its own controller can simply drop this component.
// What it never does: anything but switch the page.

#include "game/frontend/PageBackLink.h"

#include "engine/scene/Reflection.h"
#include "game/frontend/UIHandler.h"
#include "game/frontend/internal/PageSupport.h"

namespace kovalane {

void PageBackLink::OnEnable() {
    frontend::ShowCoins(coins);
}

void PageBackLink::OnClick(std::string click) {
    if (!frontend::IsBackCommand(click)) return;
    UIHandler* ui = UIHandler::Instance();
    if (!ui) return;
    // The page switch already happened when this page opened, so the opener
    // is the switcher's previous page.
    const int opener = ui->previousPage;
    ui->RequestToEnableObject(backToOpener && opener >= 0 ? opener : backPage);
}

KV_REGISTER_COMPONENT(PageBackLink) {
    t.Field("backPage", &PageBackLink::backPage);
    t.Field("backToOpener", &PageBackLink::backToOpener);
    t.Field("coins", &PageBackLink::coins);
    t.Method("OnClick", &PageBackLink::OnClick);
    t.CommandDispatcher("OnClick");
}

}  // namespace kovalane
