/*
 * Pays out watched videos and the launch pop-ups, and opens the store pages. A rewarded ask leaves
 * its number in rewardnum and goes out through AdvertGlue; when the glue reports a reward,
 * OnRewardedEarned settles number 10 itself or hands 1 to 6 to a loaded screen through the
 * receiver table. The reward event carries no number, so rewardnum has to be set before it
 * arrives. The welcome claims add their coins directly and then leave for scene 1 through
 * CallMenu. One instance is kept across loads, and a later duplicate destroys itself in OnCreate.
 */
#include "game/rewards/AdManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/services/ServicesConfig.h"
#include "engine/services/StoreLinks.h"
#include "game/core/CoinLedger.h"
#include "game/core/Coins.h"
#include "game/core/PreferenceKeys.h"
#include "game/frontend/MenuPageHandler.h"
#include "game/frontend/ModeSelectionHandler.h"
#include "game/frontend/MultiplayerSelectionPage.h"
#include "game/garage/TrainSelectionHandler.h"
#include "game/rewards/AdvertGlue.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GamePlayManager.h"

namespace kovalane {
namespace {

// Set in OnCreate and asked first by Instance(), so the owner that outlived a load is found before
// the lazy lookup is tried.
kv::Ref<AdManager> g_survivor;
kv::LazyInstance<AdManager> g_instance;

void Show(const kv::Ref<kv::GameObject>& o, bool active) {
    if (kv::GameObject* g = o.get()) g->SetActive(active);
}

void AddStoredCoins(int amount) {
    CoinLedger::Add(amount, "rewarded video");
}

// The screen that receives a reward is the loaded one of its type; a screen
// that is not loaded pays nothing.
template <class Screen, void (Screen::*Pay)()>
void PayThrough(const char* type) {
    kv::World* world = kv::World::Current();
    if (!world) return;
    Screen* screen = world->FindObjectOfType<Screen>();
    if (!screen) {
        kv::Log::Warning(std::string("adverts: no ") + type +
                         " in the scene to receive its reward");
        return;
    }
    (screen->*Pay)();
}

struct Receiver {
    int number;
    void (*pay)();
};
// Maps the number given to AskRewarded to the operation that pays it. 0 must stay out of the table
// because it stands for nothing pending, and 10 is settled in OnRewardedEarned. Numbers 4 and 5
// reach the same screen through different operations.
const Receiver kReceivers[] = {
    {1, [] { PayThrough<MenuPageHandler, &MenuPageHandler::videocoinsreward>("MenuPageHandler"); }},
    {2,
     [] {
         PayThrough<ModeSelectionHandler, &ModeSelectionHandler::videonum>("ModeSelectionHandler");
     }},
    {3,
     [] {
         PayThrough<MultiplayerSelectionPage, &MultiplayerSelectionPage::GetFreeCash>(
             "MultiplayerSelectionPage");
     }},
    {4,
     [] {
         PayThrough<TrainSelectionHandler, &TrainSelectionHandler::addcoins>(
             "TrainSelectionHandler");
     }},
    {5,
     [] {
         PayThrough<TrainSelectionHandler, &TrainSelectionHandler::LateUpgrade>(
             "TrainSelectionHandler");
     }},
    {6, [] { PayThrough<GamePlayManager, &GamePlayManager::VWatchedContinue>("GamePlayManager"); }},
};

}  // namespace

AdManager* AdManager::Instance() {
    if (AdManager* a = g_survivor.get()) return a;
    return g_instance.Get();
}

void AdManager::AskInterstitial() {
    if (AdManager* ads = Instance()) ads->ShowInterstitial();
}

// The number is set with the request: the owner pays whatever is pending
// when the video ends, which is never within the asking frame.
void AdManager::AskRewarded(int reward) {
    AdManager* ads = Instance();
    if (!ads) return;
    ads->rewardnum = reward;
    ads->ShowRewarded();
}

void AdManager::OnCreate() {
    AdManager* survivor = g_survivor.get();
    // A second owner, such as one created when its scene loads again, goes away here before the
    // session count below, so coming back does not count as another session.
    if (survivor && survivor != this) {
        gameObject().world().Destroy(&gameObject());
        return;
    }
    g_survivor = this;
    g_instance.Set(this);
    gameObject().world().MarkSurvivesLoad(&gameObject());
    // A key that reads 0 is written as 0, which changes no value but leaves both keys stored.
    for (std::string_view key : {PrefKeys::sessioncount, PrefKeys::Rateclick})
        if (kv::Prefs::GetInt(key) == 0) kv::Prefs::SetInt(key, 0);
    // Counted up before callbonus reads it: a first launch goes from 0 to 1 and gets the
    // first-time pop-up, the next reads 2 and gets the welcome-back one.
    kv::Prefs::SetInt(PrefKeys::sessioncount,
                      SaturatingAdd(kv::Prefs::GetInt(PrefKeys::sessioncount), 1));
}

void AdManager::ShowInterstitial() {
    if (AdvertGlue* glue = AdvertGlue::Instance()) glue->Showmainad();
}

void AdManager::ShowRewarded() {
    if (AdvertGlue* glue = AdvertGlue::Instance()) glue->showreward();
}

void AdManager::OnRewardedEarned() {
    // The welcome-back video belongs to this component's own pop-up, so it is paid here. Clearing
    // the number to 0 also keeps the loop below from matching, as no receiver has that number.
    if (rewardnum == 10) {
        Show(Welcomebackpoup, false);
        AddStoredCoins(2500);
        rewardnum = 0;
        CallMenu();
    }
    // Each receiver clears rewardnum, so exactly one of them pays per event.
    for (const Receiver& r : kReceivers)
        if (rewardnum == r.number) r.pay();
}

void AdManager::callbonus() {
    // Relies on OnCreate having counted this launch already; a count of 0 or less shows neither
    // pop-up.
    const int sessions = kv::Prefs::GetInt(PrefKeys::sessioncount);
    if (sessions == 1)
        Show(Welcomepopup, true);
    else if (sessions > 1)
        Show(Welcomebackpoup, true);
}

void AdManager::welcomeclaim() {
    Show(Welcomepopup, false);
    AddStoredCoins(1000);
    CallMenu();
}

// The plain claim pays 1500 and asks for an interstitial on the way out, while watching the video
// instead pays 2500 through number 10.
void AdManager::welcomebackclaim() {
    Show(Welcomebackpoup, false);
    AddStoredCoins(1500);
    ShowInterstitial();
    CallMenu();
}

// Nothing is paid and the pop-up stays open here; both wait for OnRewardedEarned, so a video that
// earns no reward leaves the choice on screen.
void AdManager::welcomebackvideo() {
    ShowRewarded();
    rewardnum = 10;
}

// The loading image goes up at once and covers the wait in ieLoadMenu. The routine runs on this
// component, which is marked to survive loads.
void AdManager::CallMenu() {
    Show(loadingimage, true);
    kv::StartRoutine(*this, ieLoadMenu());
}

kv::Routine AdManager::ieLoadMenu() {
    co_await kv::WaitSeconds{4};
    kv::Scenes::Load(1);
}

void AdManager::RateUS() {
    const kv::ServicesConfig& config = kv::ServicesConfig::Current();
    // A PackageName set on the component wins over the configured one; the result is appended
    // directly to the store page prefix.
    const std::string package = PackageName.empty() ? config.packageName : PackageName;
    kv::StoreLinks::Open(config.storePagePrefix + package);
    // Records only that the store page was asked for; whether the player rated is not known here.
    kv::Prefs::SetInt(PrefKeys::Rateclick, 1);
}

void AdManager::ShowRatePopup() {
    kv::GameObject* prompt = Ratepopup.get();
    if (!prompt) return;
    prompt->SetActive(true);
    if (ButtonAnims* anims = prompt->GetComponent<ButtonAnims>()) anims->CallAllAnims();
}

void AdManager::Moregames() {
    kv::StoreLinks::Open(kv::ServicesConfig::Current().makerPage);
}

void AdManager::OnButtonClick(std::string command) {
    // Only these names are passed on, so a button cannot reach the other registered methods, such
    // as OnRewardedEarned. Each name must also be registered below under the same spelling,
    // because CallByName gets it as a string.
    static const char* const kButtons[] = {"welcomeclaim", "welcomebackclaim", "welcomebackvideo",
                                           "RateUS", "Moregames"};
    for (const char* name : kButtons)
        if (command == name) {
            gameObject().world().CallByName(id(), name);
            return;
        }
    kv::Log::Warning("adverts: no button \"" + command + "\"");
}

namespace {
// Both references are dropped together; clearing just one would let Instance() still answer with
// the old owner.
void ResetOwner() {
    g_survivor.reset();
    g_instance.Set(nullptr);
}
}  // namespace

KV_REGISTER_COMPONENT(AdManager) {
    t.Field("PackageName", &AdManager::PackageName);
    t.Field("rewardnum", &AdManager::rewardnum);
    t.Field("Welcomepopup", &AdManager::Welcomepopup);
    t.Field("Welcomebackpoup", &AdManager::Welcomebackpoup);
    t.Field("loadingimage", &AdManager::loadingimage);
    t.Field("Ratepopup", &AdManager::Ratepopup);
    t.Field("Adsinpagesnum", &AdManager::Adsinpagesnum);
    t.Method("ShowInterstitial", &AdManager::ShowInterstitial);
    t.Method("ShowRewarded", &AdManager::ShowRewarded);
    t.Method("ShowBanner", &AdManager::ShowBanner);
    t.Method("HideBanner", &AdManager::HideBanner);
    t.Method("OnRewardedEarned", &AdManager::OnRewardedEarned);
    t.Method("callbonus", &AdManager::callbonus);
    t.Method("welcomeclaim", &AdManager::welcomeclaim);
    t.Method("welcomebackclaim", &AdManager::welcomebackclaim);
    t.Method("welcomebackvideo", &AdManager::welcomebackvideo);
    t.Method("CallMenu", &AdManager::CallMenu);
    t.Method("RateUS", &AdManager::RateUS);
    t.Method("ShowRatePopup", &AdManager::ShowRatePopup);
    t.Method("Moregames", &AdManager::Moregames);
    t.Method("OnButtonClick", &AdManager::OnButtonClick);
    t.CommandDispatcher("OnButtonClick");
    t.OnReset(&ResetOwner);
}

}  // namespace kovalane
