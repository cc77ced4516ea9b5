#pragma once
// A pop-up panel. It collects the animated elements (MoveUIBase) below it
// when it is created; showing plays their entry animations, hiding plays them
// backwards. Whether the panel is drawn at all is its Canvas's enabled flag,
// which the run controller switches (SetVisibleLayer / SetInviisbleLayer).

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class MoveUIBase;

class ButtonAnims : public kv::Component {
public:
    std::vector<kv::Ref<MoveUIBase>> _buttons;
    bool blackScreen = false;
    kv::Ref<kv::Image> _blackTexture;
    bool mb_IsOnStart = false;

    void CallAllAnims();
    void ReverseAll();

protected:
    void OnCreate() override;
};

}  // namespace kovalane
