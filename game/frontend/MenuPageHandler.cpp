// The main page of the menu.
//
// What it is for: the first page a player sees, with the way into play, the
// settings, the gift page and a video worth 2500 coins.
// The one decision: every press waits the menu's navigation time in a
// routine of its own, so two quick presses both act, in order.
// What it never does: pay coins for a video that was only asked for; the
// payout comes from the advert owner when the video completes.

#include "game/frontend/MenuPageHandler.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/core/CoinLedger.h"
#include "game/core/Coins.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/UIHandler.h"
#include "game/frontend/internal/PageSupport.h"
#include "game/rewards/AdManager.h"

namespace kovalane {

namespace {
kv::LazyInstance<MenuPageHandler> g_instance;
// Pages of the menu beyond the ones the scene flow opens by number.
constexpr int kAchievementsPage = 7;
constexpr int kLeaderboardPage = 8;

void OpenPage(int id) {
    if (UIHandler* ui = UIHandler::Instance()) ui->RequestToEnableObject(id);
}
}  // namespace

MenuPageHandler* MenuPageHandler::Instance() {
    return g_instance.Get();
}

void MenuPageHandler::OnStart() {
    frontend::ShowCoins(Totalcoins);
}

// The badge is read again each time the page opens: the balance moves on the
// other pages (a race fee, a gift, a video) while this one is hidden.
void MenuPageHandler::OnEnable() {
    frontend::ShowCoins(Totalcoins);
}

// Each press waits in a routine of its own that does not die with the page:
// a second press made before the first one switched pages still acts. The
// routine only holds a reference, so a page gone with its scene is skipped.
void MenuPageHandler::OnClick(std::string click) {
    kv::StartDetachedRoutine(ieClick(this, std::move(click)));
}

kv::Routine MenuPageHandler::ieClick(kv::Ref<MenuPageHandler> self, std::string click) {
    frontend::PlayClickSound();
    co_await kv::WaitSeconds{frontend::NavigationTime()};
    if (MenuPageHandler* page = self.get()) page->OnClickComplete(click);
}

void MenuPageHandler::OnClickComplete(std::string click) {
    if (click == "BTN_PLAY") {
        kv::Log::Info(click);
        OpenPage(3);
    } else if (click == "BTN_SETTING") {
        kv::Log::Info(click);
        OpenPage(1);
    } else if (click == "BTN_GIFT") {
        kv::Log::Info(click);
        OpenPage(6);
    } else if (click == "BTN_Watchvideo") {
        AdvertSeam::ShowRewarded(1);
    } else if (click == "BTN_MORE_GAMES") {
        AdvertSeam::OpenMoreGames();
    } else if (click == "BTN_ACHIEVEMENT") {
        kv::Log::Info(click);
        OpenPage(kAchievementsPage);
    } else if (click == "BTN_LEADERBOARD") {
        kv::Log::Info(click);
        OpenPage(kLeaderboardPage);
    } else if (click == "BTN_RATEUS") {
        kv::Log::Info(click);
        if (AdManager* ads = AdManager::Instance()) ads->ShowRatePopup();
    }
    // The back key on the main page does nothing: the menu is the way out.
}

void MenuPageHandler::videocoinsreward() {
    CoinLedger::Add(2500, "menu video reward");
    frontend::ShowCoins(Totalcoins);
    AdvertSeam::ClearPendingReward();
}

void MenuPageHandler::OnButtonActiveEffect(std::string btnName) {
    kv::World* world = kv::World::Current();
    kv::GameObject* o = world ? world->FindByName(btnName) : nullptr;
    if (!o || kv::Tween::Count(o) > 0) return;
    kv::Tween::PunchScale(o, kv::Vec3(0.25f, 0.25f, 0), {.duration = 0.55});
}

void MenuPageHandler::OnButtonRemoveEffect(std::string btnName) {
    kv::World* world = kv::World::Current();
    if (kv::GameObject* o = world ? world->FindByName(btnName) : nullptr) kv::Tween::StopAll(o);
}

void MenuPageHandler::RequestToLoadNextScene(float lTime, std::string levelName,
                                             std::string nextLevelLoad) {
    GlobalVariables::sSceneToBeLoaded = nextLevelLoad;
    kv::StartRoutine(*this, ieLoadNextScene(lTime, std::move(levelName)));
}

kv::Routine MenuPageHandler::ieLoadNextScene(float lTime, std::string levelName) {
    co_await kv::WaitSeconds{lTime};
    kv::Scenes::Load(levelName);
}

KV_REGISTER_COMPONENT(MenuPageHandler) {
    t.Field("Totalcoins", &MenuPageHandler::Totalcoins);
    t.Method("OnClick", &MenuPageHandler::OnClick);
    t.Method("OnClickComplete", &MenuPageHandler::OnClickComplete);
    t.Method("videocoinsreward", &MenuPageHandler::videocoinsreward);
    t.Method("OnButtonActiveEffect", &MenuPageHandler::OnButtonActiveEffect);
    t.Method("OnButtonRemoveEffect", &MenuPageHandler::OnButtonRemoveEffect);
    t.Method("RequestToLoadNextScene", &MenuPageHandler::RequestToLoadNextScene);
    t.CommandDispatcher("OnClick");
}

}  // namespace kovalane
