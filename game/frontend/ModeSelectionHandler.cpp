// The mode selection page.
//
// What it is for: choosing how to play, and handing the choice on through the
// cross-scene state (loadScene, the race flag, the level mode flag).
// The one decision: the endless unlock lives in the profile ("Watchtounlock")
// and only the exact count 3 unlocks, applied every time the page is shown;
// the page never locks endless again.
// What it never does: start a run itself; the garage does, from the record
// written here.

#include "game/frontend/ModeSelectionHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/services/ConnectionProbe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/UIHandler.h"
#include "game/frontend/internal/PageSupport.h"

namespace kovalane {

namespace {
kv::LazyInstance<ModeSelectionHandler> g_instance;
constexpr int kVideosToUnlockEndless = 3;
constexpr int kEndlessVideoReward = 2;

void OpenPage(int id) {
    if (UIHandler* ui = UIHandler::Instance()) ui->RequestToEnableObject(id);
}

void RecordMode(const char* scene, bool race, bool levels) {
    GlobalVariables::loadScene = scene;
    GlobalVariables::isMultiPlayerMode = race;
    levelManager::LevelMode = levels;
}
}  // namespace

ModeSelectionHandler* ModeSelectionHandler::Instance() {
    return g_instance.Get();
}

void ModeSelectionHandler::OnEnable() {
    TotalCoinInfo();
    checkendlessbtns();
}

// Each press waits in a routine of its own that does not die with the page:
// a second press made before the first one switched pages still acts. The
// routine only holds a reference, so a page gone with its scene is skipped.
void ModeSelectionHandler::OnClick(std::string click) {
    kv::StartDetachedRoutine(ieClick(this, std::move(click)));
}

kv::Routine ModeSelectionHandler::ieClick(kv::Ref<ModeSelectionHandler> self, std::string click) {
    frontend::PlayClickSound();
    co_await kv::WaitSeconds{frontend::NavigationTime()};
    if (ModeSelectionHandler* page = self.get()) page->OnClickComplete(click);
}

void ModeSelectionHandler::OnClickComplete(std::string click) {
    if (click == "BTN_Levels") {
        RecordMode("Game_levels", false, true);
        OpenPage(5);
    } else if (click == "BTN_LevelsStart") {
        RecordMode("Game_levels", false, true);
        RequestToLoadNextScene(0.3f);
    } else if (click == "BTN_ENDLESS") {
        if (kv::Prefs::GetInt(PrefKeys::TutorialComplete) != 0 &&
            AdvertSeam::InterstitialPagesSwitch() == "1")
            AdvertSeam::ShowInterstitial();
        RecordMode("FreeMode-Unlimited", false, false);
        RequestToLoadNextScene(0.3f);
    } else if (click == "BTN_MULTIPLAYER") {
        RecordMode("MultiPlayerMode", true, false);
        OpenPage(4);
    } else if (click == "BTN_Video") {
        if (kv::Prefs::GetInt(PrefKeys::Watchtounlock) == 0)
            kv::Prefs::SetInt(PrefKeys::Watchtounlock, 0);
        AdvertSeam::ShowRewarded(kEndlessVideoReward);
    } else if (click == "BTN_GIFT") {
        OpenPage(6);
    } else if (click == "BTN_BACK" || click == "VeltoBackButton") {
        AdvertSeam::ShowInterstitial();
        OpenPage(0);
    }
}

std::string ModeSelectionHandler::UnlockText(int watched) {
    const int left = std::max(kVideosToUnlockEndless - std::max(watched, 0), 0);
    return "WATCH " + std::to_string(left) + (left == 1 ? " VIDEO" : " VIDEOS") + " TO UNLOCK";
}

void ModeSelectionHandler::checkendlessbtns() {
    const int watched = kv::Prefs::GetInt(PrefKeys::Watchtounlock);
    // The count is the stored one, so a reload shows the videos still to watch.
    if (watched < kVideosToUnlockEndless)
        if (kv::Text* t = modetext.get()) t->text = UnlockText(watched);
    if (watched != kVideosToUnlockEndless) return;
    if (kv::GameObject* play = Modeplaybtn.get()) play->SetActive(true);
    if (kv::GameObject* video = Modevideobtn.get()) video->SetActive(false);
}

void ModeSelectionHandler::videonum() {
    const int watched = kv::Prefs::GetInt(PrefKeys::Watchtounlock) + 1;
    kv::Prefs::SetInt(PrefKeys::Watchtounlock, watched);
    if (kv::Text* t = modetext.get()) t->text = UnlockText(watched);
    if (watched == kVideosToUnlockEndless) checkendlessbtns();
    AdvertSeam::ClearPendingReward();
}

void ModeSelectionHandler::RequestToLoadNextScene(float lTime) {
    kv::StartRoutine(*this, ieLoadNextScene(lTime));
}

kv::Routine ModeSelectionHandler::ieLoadNextScene(float lTime) {
    co_await kv::WaitSeconds{lTime};
    kv::Scenes::Load("TrainSelectionPage");
}

void ModeSelectionHandler::TotalCoinInfo() {
    frontend::ShowCoins(_totalCoins);
}

bool ModeSelectionHandler::HasConnection() const {
    return kv::ConnectionProbe::HasConnection(connectionAddress, connectionTimeoutMs);
}

KV_REGISTER_COMPONENT(ModeSelectionHandler) {
    t.Field("Modeplaybtn", &ModeSelectionHandler::Modeplaybtn);
    t.Field("Modevideobtn", &ModeSelectionHandler::Modevideobtn);
    t.Field("modetext", &ModeSelectionHandler::modetext);
    t.Field("_totalCoins", &ModeSelectionHandler::_totalCoins);
    t.Field("btnMultiplayer", &ModeSelectionHandler::btnMultiplayer);
    t.Field("active", &ModeSelectionHandler::active);
    t.Field("deactive", &ModeSelectionHandler::deactive);
    t.Field("isConnection", &ModeSelectionHandler::isConnection);
    t.Field("tempTotalCoins", &ModeSelectionHandler::tempTotalCoins);
    t.Field("connectionAddress", &ModeSelectionHandler::connectionAddress);
    t.Field("connectionTimeoutMs", &ModeSelectionHandler::connectionTimeoutMs);
    t.Method("OnClick", &ModeSelectionHandler::OnClick);
    t.Method("OnClickComplete", &ModeSelectionHandler::OnClickComplete);
    t.Method("checkendlessbtns", &ModeSelectionHandler::checkendlessbtns);
    t.Method("videonum", &ModeSelectionHandler::videonum);
    t.Method("RequestToLoadNextScene", &ModeSelectionHandler::RequestToLoadNextScene);
    t.Method("TotalCoinInfo", &ModeSelectionHandler::TotalCoinInfo);
    t.Method("HasConnection", &ModeSelectionHandler::HasConnection);
    t.CommandDispatcher("OnClick");
}

}  // namespace kovalane
