// The front end's one door to adverts and store pages.
//
// What it is for: every page asks here, so the advert owner can later be wired
// in at one place without touching the pages.
// The one decision: each ask writes a plain log line and bumps a counter, so
// tests and scenarios see what the pages asked for without any advert service.
// What it never does: show anything, contact any address, or pay a reward.

#include "game/frontend/AdvertSeam.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Reflection.h"
#include "game/core/PreferenceKeys.h"

namespace kovalane {

int AdvertSeam::interstitials = 0;
int AdvertSeam::rewardedVideos = 0;
int AdvertSeam::banners = 0;
int AdvertSeam::storePages = 0;

namespace {
int g_pendingReward = 0;
void ResetSeam() { g_pendingReward = 0; }
}  // namespace

// No advert owner yet: these asks do nothing but count and log.
void AdvertSeam::ShowInterstitial() {
    ++interstitials;
    kv::Log::Info("advert: interstitial asked");
}

void AdvertSeam::ShowRewarded(int rewardNum) {
    ++rewardedVideos;
    g_pendingReward = rewardNum;
    kv::Log::Info("advert: rewarded video asked for reward " + std::to_string(rewardNum));
}

void AdvertSeam::ShowBanner() { ++banners; }
void AdvertSeam::HideBanner() {}

bool AdvertSeam::ShowLaunchPopup() { return false; }

// Without an advert owner the switch is off.
std::string AdvertSeam::InterstitialPagesSwitch() { return ""; }

int AdvertSeam::PendingReward() { return g_pendingReward; }
void AdvertSeam::ClearPendingReward() { g_pendingReward = 0; }

void AdvertSeam::OpenRatePage() {
    ++storePages;
    kv::Log::Info("store: rate page asked");
    // Stored as soon as the page is asked for; nobody can tell whether it opened.
    kv::Prefs::SetInt(PrefKeys::Rateclick, 1);
}

void AdvertSeam::OpenMoreGames() {
    ++storePages;
    kv::Log::Info("store: more games page asked");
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
