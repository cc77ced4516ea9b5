#pragma once
// The settings page (menu page 1): the sound switch, shown as a toggle with
// an "on" and an "off" icon, the coin balance and the way back.

#include <string>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class SettingPageHandler : public kv::Component {
public:
    static SettingPageHandler* Instance();

    kv::Ref<kv::Image> BTN_SOUND;
    // The two icons are images kept hidden in the page; the toggle takes the
    // look (shape and colour) of the one in force.
    kv::Ref<kv::Image> BTN_SOUND_ON;
    kv::Ref<kv::Image> BTN_SOUND_OFF;
    /// The line struck through the speaker on the button, shown while muted.
    kv::Ref<kv::GameObject> BTN_SOUND_STRIKE;
    kv::Ref<kv::Text> _totalCoins;
    int tempTotalCoins = 0;

    void OnClick(std::string click);
    void OnClickComplete(std::string click);
    void TotalCoinInfo();
    /// True while the toggle shows the "off" icon.
    bool isSoundIconOff() const { return iconOff_; }

protected:
    void OnEnable() override;

private:
    static kv::Routine ieClick(kv::Ref<SettingPageHandler> self, std::string click);
    void ToggleSound();
    void ShowIcon(bool off);
    bool iconOff_ = false;
};

}  // namespace kovalane
