/*
 * Connects a panel, a slider and a tinted box. A button command plays the click sound and may
 * toggle the panel, whose elements are then told to play their entry. A slider change recolours
 * and turns the box; the start does this once too, so the box matches the slider before anyone
 * touches it.
 */
#include "game/ui/UiDemoController.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Slider.h"
#include "game/rewards/SoundController.h"
#include "game/ui/MoveUIBase.h"

namespace kovalane {

void UiDemoController::OnStart() {
    if (kv::GameObject* p = panel.get()) p->SetActive(false);
    OnSliderChanged();
}

void UiDemoController::OnButtonClick(std::string command) {
    if (SoundController* sounds = SoundController::Instance()) sounds->OnButtonClick();
    kv::GameObject* p = panel.get();
    if (command == "BTN_PANEL" && p) {
        const bool show = !p->activeSelf();
        p->SetActive(show);
        if (show) {
            ++panelShown;
            // Comes after SetActive because a tween waits while its object is inactive. Closing
            // plays no exit effect and is not counted in panelShown.
            for (MoveUIBase* element : p->GetComponentsInChildren<MoveUIBase>())
                element->CallStart();
        }
    }
}

void UiDemoController::OnSliderChanged() {
    kv::GameObject* s = slider.get();
    kv::GameObject* box = tintedBox.get();
    if (!s || !box) return;
    kv::Slider* control = s->GetComponent<kv::Slider>();
    kv::MeshRenderer* mesh = box->GetComponent<kv::MeshRenderer>();
    // A missing object or component makes this a quiet no-op.
    if (!control || !mesh) return;
    const float t = control->normalizedValue();
    // At t = 0 the colour is (0.95, 0.35, 0.2), at t = 1 it is (0.25, 0.75, 0.9); halfway the box
    // has turned by 90 degrees.
    mesh->color = kv::Color(0.95f - 0.7f * t, 0.35f + 0.4f * t, 0.2f + 0.7f * t, 1.f);
    box->transform().setLocalEulerAngles(kv::Vec3(0, 180.f * t, 0));
}

KV_REGISTER_COMPONENT(UiDemoController) {
    t.Field("panel", &UiDemoController::panel);
    t.Field("slider", &UiDemoController::slider);
    t.Field("tintedBox", &UiDemoController::tintedBox);
    t.Field("panelShown", &UiDemoController::panelShown);
    t.Method("OnButtonClick", &UiDemoController::OnButtonClick);
    t.Method("OnSliderChanged", &UiDemoController::OnSliderChanged);
    t.CommandDispatcher("OnButtonClick");
}

}  // namespace kovalane
