// The menu's keyboard.
//
// What it is for: playing the menu at a desk, where there is no back button
// under the thumb.
// The one decision: Escape sends the same command a phone's back button
// sends ("VeltoBackButton") to the visible page's own dispatcher, so each
// page decides what back means and keys never bypass it.
// What it never does: act while the menu is covered by another scene.

#include "game/frontend/MenuKeyboard.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "game/frontend/UIHandler.h"

namespace kovalane {

void MenuKeyboard::Step() {
    if (kv::Input::Action("back").down) SendBack();
}

bool MenuKeyboard::SendBack() {
    UIHandler* ui = UIHandler::Instance();
    kv::GameObject* page = ui ? ui->CurrentPageObject() : nullptr;
    kv::Component* dispatcher = page ? kv::FindCommandDispatcher(*page) : nullptr;
    if (!dispatcher) return false;
    std::string why;
    if (!kv::DeliverCommand(*dispatcher, "VeltoBackButton", &why)) {
        LogWarning("back key: " + why);
        return false;
    }
    return true;
}

KV_REGISTER_COMPONENT(MenuKeyboard) {
    t.Method("SendBack", &MenuKeyboard::SendBack);
}

}  // namespace kovalane
