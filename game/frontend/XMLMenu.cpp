// The splash scene.
//
// What it is for: the game's first picture, and the hand-over to the launch
// pop-up (welcome or welcome back) and from there to the menu.
// The one decision: when no launch pop-up is shown (no advert owner loaded,
// or none to show), the splash moves on to the menu by itself, so a launch can never
// stop on the splash picture.
// What it never does: pay launch bonuses; the pop-up's owner does.

#include "game/frontend/XMLMenu.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "game/frontend/AdvertSeam.h"

namespace kovalane {

namespace {
constexpr double kSplashSeconds = 3.0;
constexpr double kCloseDelay = 0.1;
constexpr int kMenuBuildIndex = 1;
}  // namespace

void XMLMenu::OnStart() {
    kv::StartRoutine(*this, ieShowSplash());
}

kv::Routine XMLMenu::ieShowSplash() {
    co_await kv::WaitSeconds{kSplashSeconds};
    if (kv::GameObject* picture = splashimage.get()) picture->SetActive(false);
    if (!AdvertSeam::ShowLaunchPopup()) kv::StartRoutine(*this, CallClosebutton());
}

kv::Routine XMLMenu::CallClosebutton() {
    co_await kv::WaitSeconds{kCloseDelay};
    kv::Scenes::Load(kMenuBuildIndex);
}

KV_REGISTER_COMPONENT(XMLMenu) {
    t.Field("splashimage", &XMLMenu::splashimage);
    t.Method("CallClosebutton", &XMLMenu::CallClosebutton);
}

}  // namespace kovalane
