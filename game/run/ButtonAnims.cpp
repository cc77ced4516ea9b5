// A pop-up panel: its animated elements play in when it is shown and back
// out when it is hidden. The canvas switch that makes it visible belongs to
// the run controller; this only plays the elements and the dark backdrop.

#include "game/run/ButtonAnims.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "game/ui/MoveUIBase.h"

namespace kovalane {

void ButtonAnims::OnCreate() {
    _buttons.clear();
    for (MoveUIBase* element : gameObject().GetComponentsInChildren<MoveUIBase>(true))
        _buttons.emplace_back(element);
    if (mb_IsOnStart) CallAllAnims();
}

void ButtonAnims::CallAllAnims() {
    if (blackScreen)
        if (kv::Image* backdrop = _blackTexture.get()) backdrop->gameObject().SetActive(true);
    for (const auto& element : _buttons)
        if (MoveUIBase* e = element.get()) e->CallStart();
}

void ButtonAnims::ReverseAll() {
    if (blackScreen)
        if (kv::Image* backdrop = _blackTexture.get()) backdrop->gameObject().SetActive(false);
    for (const auto& element : _buttons)
        if (MoveUIBase* e = element.get()) e->Reverse();
}

KV_REGISTER_COMPONENT(ButtonAnims) {
    t.Field("_buttons", &ButtonAnims::_buttons);
    t.Field("blackScreen", &ButtonAnims::blackScreen);
    t.Field("_blackTexture", &ButtonAnims::_blackTexture);
    t.Field("mb_IsOnStart", &ButtonAnims::mb_IsOnStart);
    t.Method("CallAllAnims", &ButtonAnims::CallAllAnims);
    t.Method("ReverseAll", &ButtonAnims::ReverseAll);
}

}  // namespace kovalane
