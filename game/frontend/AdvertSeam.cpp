// The front end's one door to adverts and store pages.
//
// What it is for: every page asks here, so the advert owner is reached at one
// place and the pages never depend on it.
// The one decision: each ask writes a plain log line and bumps a counter, then
// goes on through the game's one way to ask (AdManager::AskInterstitial and
// AskRewarded), which ends there when no advert owner is loaded.
// What it never does: pay a reward; the advert owner calls the pages back.

#include "game/frontend/AdvertSeam.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Reflection.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/AdManager.h"

namespace kovalane {

int AdvertSeam::interstitials = 0;
int AdvertSeam::rewardedVideos = 0;
int AdvertSeam::banners = 0;
int AdvertSeam::storePages = 0;

namespace {
int g_pendingReward = 0;
void ResetSeam() {
    g_pendingReward = 0;
}
}  // namespace

void AdvertSeam::ShowInterstitial() {
    ++interstitials;
    kv::Log::Info("advert: interstitial asked");
    AdManager::AskInterstitial();
}

void AdvertSeam::ShowRewarded(int rewardNum) {
    ++rewardedVideos;
    g_pendingReward = rewardNum;
    kv::Log::Info("advert: rewarded video asked for reward " + std::to_string(rewardNum));
    AdManager::AskRewarded(rewardNum);
}

void AdvertSeam::ShowBanner() {
    ++banners;
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void AdvertSeam::HideBanner() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}

// True only when the owner has the pop-up of this launch to show: a launch
// must never stop on the splash waiting for a pop-up that is not there.
bool AdvertSeam::ShowLaunchPopup() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return false;
    const int sessions = kv::Prefs::GetInt(PrefKeys::sessioncount);
    const bool hasPopup =
        sessions == 1 ? bool(ads->Welcomepopup) : sessions > 1 && bool(ads->Welcomebackpoup);
    if (!hasPopup) return false;
    ads->callbonus();
    return true;
}

// Without an advert owner the switch is off.
std::string AdvertSeam::InterstitialPagesSwitch() {
    AdManager* ads = AdManager::Instance();
    return ads ? ads->Adsinpagesnum : std::string();
}

int AdvertSeam::PendingReward() {
    AdManager* ads = AdManager::Instance();
    return ads ? ads->rewardnum : g_pendingReward;
}

void AdvertSeam::ClearPendingReward() {
    g_pendingReward = 0;
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = 0;
}

void AdvertSeam::OpenRatePage() {
    ++storePages;
    kv::Log::Info("store: rate page asked");
    if (AdManager* ads = AdManager::Instance()) {
        ads->RateUS();
        return;
    }
    // Stored as soon as the page is asked for; nobody can tell whether it opened.
    kv::Prefs::SetInt(PrefKeys::Rateclick, 1);
}

void AdvertSeam::OpenMoreGames() {
    ++storePages;
    kv::Log::Info("store: more games page asked");
    if (AdManager* ads = AdManager::Instance()) ads->Moregames();
}

KV_REGISTER_STATIC(AdvertSeam) {
    t.StaticField("interstitials", &AdvertSeam::interstitials);
    t.StaticField("rewardedVideos", &AdvertSeam::rewardedVideos);
    t.StaticField("banners", &AdvertSeam::banners);
    t.StaticField("storePages", &AdvertSeam::storePages);
    t.StaticMethod("PendingReward", &AdvertSeam::PendingReward);
    t.OnReset(&ResetSeam);
}

}  // namespace kovalane
