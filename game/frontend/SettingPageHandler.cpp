// The settings page.
//
// What it is for: switching the game's sound on and off.
// The one decision: the mute itself lives in the profile ("CheckForSounds"),
// which survives a restart, while the icon follows the profile owner's
// in-memory flags, which start false at every launch. So each time the page
// is shown the flags are first brought in line with the stored key: a player
// who muted the game sees the muted icon after a restart, and the next press
// unmutes it.
// What it never does: set the volume itself; the sound board applies it.

#include "game/frontend/SettingPageHandler.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/UIHandler.h"
#include "game/frontend/internal/PageSupport.h"
#include "game/rewards/SoundController.h"

namespace kovalane {

namespace {
kv::LazyInstance<SettingPageHandler> g_instance;
}

SettingPageHandler* SettingPageHandler::Instance() {
    return g_instance.Get();
}

void SettingPageHandler::OnEnable() {
    if (GameManager* profile = GameManager::Instance()) {
        const bool muted = kv::Prefs::GetInt(GlobalVariables::sSoundsString) == 1;
        profile->isSoundPause = muted;
        profile->isMusicPause = muted;
        ShowIcon(profile->isMusicPause);
    }
    TotalCoinInfo();
}

// Each press waits in a routine of its own that does not die with the page:
// a second press made before the first one switched pages still acts. The
// routine only holds a reference, so a page gone with its scene is skipped.
void SettingPageHandler::OnClick(std::string click) {
    kv::StartDetachedRoutine(ieClick(this, std::move(click)));
}

kv::Routine SettingPageHandler::ieClick(kv::Ref<SettingPageHandler> self, std::string click) {
    frontend::PlayClickSound();
    co_await kv::WaitSeconds{frontend::NavigationTime()};
    if (SettingPageHandler* page = self.get()) page->OnClickComplete(click);
}

void SettingPageHandler::OnClickComplete(std::string click) {
    if (click == "BTN_SOUND") {
        ToggleSound();
    } else if (click == "BTN_BACK" || click == "VeltoBackButton") {
        AdvertSeam::ShowInterstitial();
        if (UIHandler* ui = UIHandler::Instance()) ui->RequestToEnableObject(0);
    }
    // "BTN_SHARE" and "BTN_MORE_GAMES" have no action on this page.
}

void SettingPageHandler::ToggleSound() {
    GameManager* profile = GameManager::Instance();
    if (profile) {
        profile->isSoundPause = !profile->isSoundPause;
        profile->isMusicPause = profile->isSoundPause;
    }
    ShowIcon(profile && profile->isMusicPause);
    if (SoundController* sounds = SoundController::Instance()) sounds->ChangeSoundState();
}

void SettingPageHandler::ShowIcon(bool off) {
    iconOff_ = off;
    if (kv::GameObject* strike = BTN_SOUND_STRIKE.get()) strike->SetActive(off);
    kv::Image* target = BTN_SOUND.get();
    const kv::Image* icon = off ? BTN_SOUND_OFF.get() : BTN_SOUND_ON.get();
    if (!target || !icon) return;
    target->shape = icon->shape;
    target->color = icon->color;
}

void SettingPageHandler::TotalCoinInfo() {
    frontend::ShowCoins(_totalCoins);
}

KV_REGISTER_COMPONENT(SettingPageHandler) {
    t.Field("BTN_SOUND", &SettingPageHandler::BTN_SOUND);
    t.Field("BTN_SOUND_ON", &SettingPageHandler::BTN_SOUND_ON);
    t.Field("BTN_SOUND_OFF", &SettingPageHandler::BTN_SOUND_OFF);
    t.Field("BTN_SOUND_STRIKE", &SettingPageHandler::BTN_SOUND_STRIKE);
    t.Field("_totalCoins", &SettingPageHandler::_totalCoins);
    t.Field("tempTotalCoins", &SettingPageHandler::tempTotalCoins);
    t.Property("isSoundIconOff", &SettingPageHandler::isSoundIconOff);
    t.Method("OnClick", &SettingPageHandler::OnClick);
    t.Method("OnClickComplete", &SettingPageHandler::OnClickComplete);
    t.Method("TotalCoinInfo", &SettingPageHandler::TotalCoinInfo);
    t.CommandDispatcher("OnClick");
}

}  // namespace kovalane
