// The menu scene's page switcher.
//
// What it is for: showing one page of the menu at a time, the backdrop that
// goes with it, and pacing the menu's interstitials.
// The one decision: pages are plain objects switched on and off, so each
// page's own component hears "shown" (OnEnable) every time and "opened"
// (OnStart) once per load of the menu, with no page registry of its own.
// Pages start switched off in the scene; the page in iMenuEnableIndex is the
// first one switched on.
// What it never does: decide what a page shows; it only switches them.

#include "game/frontend/UIHandler.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/World.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/internal/PageSupport.h"
#include "game/rewards/SoundController.h"

namespace kovalane {

namespace {
kv::LazyInstance<UIHandler> g_instance;
constexpr double kInterstitialPeriod = 20.0;
}  // namespace

namespace frontend {

double NavigationTime() {
    UIHandler* ui = UIHandler::Instance();
    return ui ? ui->navigationTime : 0.0;
}

void PlayClickSound() {
    if (SoundController* sounds = SoundController::Instance()) sounds->OnButtonClick();
}

void GoToPage(int id) {
    PlayClickSound();
    if (UIHandler* ui = UIHandler::Instance()) ui->RequestToEnableObject(id);
}

}  // namespace frontend

UIHandler* UIHandler::Instance() {
    return g_instance.Get();
}

void UIHandler::OnStart() {
    RequestToEnableObject(GlobalVariables::iMenuEnableIndex);
    AdvertSeam::ShowBanner();
    kv::StartRoutine(*this, ieShowInterstitial());
}

void UIHandler::RequestToEnableObject(int currentPageID) {
    previousPage = currentPage;
    currentPage = currentPageID;
    // Hide first, then show, so the page being shown is the last to change and
    // its OnEnable sees every other page already gone.
    for (const UIObject& page : _UIObject)
        if (page.ID != currentPage)
            if (kv::GameObject* o = page._object.get()) o->SetActive(false);
    for (const UIObject& page : _UIObject)
        if (page.ID == currentPage)
            if (kv::GameObject* o = page._object.get()) o->SetActive(true);
    if (kv::MeshRenderer* bg = bgUI.get()) bg->setEnabled(currentPage != 0);
    if (kv::Camera* cam = rendererCamera.get()) cam->setEnabled(currentPage == 0);
}

void UIHandler::RequestToEnvironmentEnable(int eIndex) {
    if (eIndex < 0 || eIndex >= static_cast<int>(_environmentInfo.size())) return;
    const MenuEnvironmentInfo& env = _environmentInfo[static_cast<size_t>(eIndex)];
    if (kv::GameObject* o = env.environmentObject.get()) o->SetActive(true);
    if (kv::GameObject* o = env.particleEffect.get()) o->SetActive(true);
    // The first enabled sky is the one drawn: switch the others off.
    if (kv::RenderSettings* sky = env.skyBox.get()) {
        for (const MenuEnvironmentInfo& other : _environmentInfo)
            if (kv::RenderSettings* s = other.skyBox.get()) s->setEnabled(s == sky);
    }
}

kv::Routine UIHandler::ieShowInterstitial() {
    co_await kv::WaitSeconds{kInterstitialPeriod};
    kv::StartRoutine(*this, ieShowInterstitial());
    AdvertSeam::ShowInterstitial();
}

kv::GameObject* UIHandler::CurrentPageObject() const {
    for (const UIObject& page : _UIObject)
        if (page.ID == currentPage)
            if (kv::GameObject* o = page._object.get()) return o;
    return nullptr;
}

KV_REGISTER_RECORD(UIObject) {
    t.Field("objectName", &UIObject::objectName);
    t.Field("ID", &UIObject::ID);
    t.Field("_object", &UIObject::_object);
}

KV_REGISTER_RECORD(MenuEnvironmentInfo) {
    t.Field("environmentObject", &MenuEnvironmentInfo::environmentObject);
    t.Field("particleEffect", &MenuEnvironmentInfo::particleEffect);
    t.Field("skyBox", &MenuEnvironmentInfo::skyBox);
}

KV_REGISTER_COMPONENT(UIHandler) {
    t.Field("_UIObject", &UIHandler::_UIObject);
    t.Field("bgUI", &UIHandler::bgUI);
    t.Field("rendererCamera", &UIHandler::rendererCamera);
    t.Field("currentPage", &UIHandler::currentPage);
    t.Field("previousPage", &UIHandler::previousPage);
    t.Field("navigationTime", &UIHandler::navigationTime);
    t.Field("_environmentInfo", &UIHandler::_environmentInfo);
    t.Method("RequestToEnableObject", &UIHandler::RequestToEnableObject);
    t.Method("RequestToEnvironmentEnable", &UIHandler::RequestToEnvironmentEnable);
}

}  // namespace kovalane
