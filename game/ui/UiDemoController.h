#pragma once
// The interface demo's few commands: show or hide the panel (its elements
// play their entry effects each time), click, and tint a box from the slider.
// It exists to show the toolkit and the effects working together.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class UiDemoController : public kv::Component {
public:
    kv::Ref<kv::GameObject> panel;
    kv::Ref<kv::GameObject> slider;
    kv::Ref<kv::GameObject> tintedBox;
    int panelShown = 0;  // how many times the panel opened

    void OnButtonClick(std::string command);
    void OnSliderChanged();

protected:
    void OnStart() override;
};

}  // namespace kovalane
