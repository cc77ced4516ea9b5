// The desktop key map for driving.
//
// What it is for: a player at a keyboard drives with the same controls a
// finger uses. The one decision to know: every key acts through the control
// object itself (the throttle slider's value, the brake button's press and
// release, the horn button, the reverse button, the junction slider and its
// spring-back, the view button's command), so keys and touches can never
// behave differently. What it never does: write the run controller's
// throttle or brake fields directly.

#include "game/run/KeyboardDriving.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/run/GamePlayManager.h"
#include "game/train/HornCheckScript.h"
#include "game/train/TrainBreakScript.h"
#include "game/train/TrainDirectionChangeController.h"

namespace kovalane {

namespace {
TrainBreakScript* ReverseButton() {
    kv::World* w = kv::World::Current();
    if (!w) return nullptr;
    for (TrainBreakScript* b : w->FindObjectsOfType<TrainBreakScript>())
        if (b->isReverse) return b;
    return nullptr;
}

HornCheckScript* HornButton() {
    kv::World* w = kv::World::Current();
    return w ? w->FindObjectOfType<HornCheckScript>() : nullptr;
}

kv::Button* ButtonWithCommand(const char* command) {
    kv::World* w = kv::World::Current();
    if (!w) return nullptr;
    for (kv::Button* b : w->FindObjectsOfType<kv::Button>())
        if (b->command == command && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// Sends a command the way its on-screen button would, or straight to the run
// controller's dispatcher when the scene has no such button.
void SendCommand(const char* command) {
    if (kv::Button* b = ButtonWithCommand(command)) {
        b->SendCommand();
        return;
    }
    if (GamePlayManager* gm = GamePlayManager::Instance()) gm->OnButtonClick(command);
}
}  // namespace

void KeyboardDriving::OnStart() {
    // The arrows and A/D join the configured keys (W/S, Q/E) rather than
    // replacing them; binding a key twice changes nothing.
    kv::KeyMap& keys = kv::Input::Current().keyMap();
    keys.Bind("throttle_up", kv::Key::Up);
    keys.Bind("throttle_down", kv::Key::Down);
    keys.Bind("junction_left", kv::Key::A);
    keys.Bind("junction_left", kv::Key::Left);
    keys.Bind("junction_right", kv::Key::D);
    keys.Bind("junction_right", kv::Key::Right);
}

void KeyboardDriving::Step() {
    GamePlayManager* gm = GamePlayManager::Instance();

    const kv::ButtonState up = kv::Input::Action("throttle_up");
    const kv::ButtonState down = kv::Input::Action("throttle_down");
    if (kv::Slider* throttle = gm ? gm->_gAccelSlider.get() : nullptr;
        throttle && up.held != down.held) {
        const float range = throttle->maxValue - throttle->minValue;
        const float step = throttleRate * range * static_cast<float>(kv::Time::unscaledDeltaTime());
        throttle->SetValue(throttle->value + (up.held ? step : -step));
    }

    // The throttle trigger sets the slider while it moves, so a resting trigger
    // leaves the slider to the keys and the finger.
    const float trigger = kv::Input::Axis("throttle");
    if (kv::Slider* throttle = gm ? gm->_gAccelSlider.get() : nullptr;
        throttle && trigger != lastThrottleTrigger_)
        throttle->SetValue(throttle->minValue +
                           trigger * (throttle->maxValue - throttle->minValue));
    lastThrottleTrigger_ = trigger;
    // The brake trigger holds the brake button past half travel, with some
    // slack before it lets go so a wavering finger does not chatter.
    const float brakeTrigger = kv::Input::Axis("brake");
    if (!triggerBraking_ && brakeTrigger > 0.5f) {
        triggerBraking_ = true;
        if (TrainBreakScript* b = TrainBreakScript::Instance()) b->UseBreak();
    } else if (triggerBraking_ && brakeTrigger < 0.3f) {
        triggerBraking_ = false;
        if (TrainBreakScript* b = TrainBreakScript::Instance()) b->PostBreak();
    }

    const kv::ButtonState brake = kv::Input::Action("brake");
    if (brake.down && !brakeHeld_) {
        brakeHeld_ = true;
        if (TrainBreakScript* b = TrainBreakScript::Instance()) b->UseBreak();
    }
    if ((brake.up || !brake.held) && brakeHeld_) {
        brakeHeld_ = false;
        if (TrainBreakScript* b = TrainBreakScript::Instance()) b->PostBreak();
    }

    // The horn button is looked up only when the key moves: a search of the
    // whole scene every frame cost a third of a headless frame.
    const kv::ButtonState horn = kv::Input::Action("horn");
    if (horn.down && !hornHeld_) {
        hornHeld_ = true;
        if (HornCheckScript* hornButton = HornButton()) hornButton->HornDown();
    }
    if ((horn.up || !horn.held) && hornHeld_) {
        hornHeld_ = false;
        if (HornCheckScript* hornButton = HornButton()) hornButton->HornUp();
    }

    const kv::ButtonState reverse = kv::Input::Action("reverse");
    if (reverse.down)
        if (TrainBreakScript* r = ReverseButton()) r->UseBreak();
    if (reverse.up)
        if (TrainBreakScript* r = ReverseButton()) r->PostBreak();

    const bool left = kv::Input::Action("junction_left").held;
    const bool right = kv::Input::Action("junction_right").held;
    if (kv::Slider* junction = gm ? gm->_gDirectionChangeSlider.get() : nullptr) {
        if (left != right) {
            junctionHeld_ = true;
            junction->SetValue(left ? junction->minValue : junction->maxValue);
        } else if (junctionHeld_) {
            junctionHeld_ = false;
            if (auto* spring = junction->GetComponent<TrainDirectionChangeController>())
                spring->Release();
            else
                junction->SetValue(0);
        }
    }

    if (kv::Input::Action("camera_view").down) SendCommand("CameraButton");
    if (kv::Input::Action("back").down) SendCommand("VeltoBackButton");
}

KV_REGISTER_COMPONENT(KeyboardDriving) {
    t.Field("throttleRate", &KeyboardDriving::throttleRate);
}

}  // namespace kovalane
