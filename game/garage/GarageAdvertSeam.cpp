/*
 * Counts each advert request the garage makes and passes it on to AdManager. A rewarded request
 * also records its reward number, which stays pending until ClearReward zeroes it. All state is
 * static, so the counts carry on across scene changes.
 */
#include "game/garage/GarageAdvertSeam.h"

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "game/rewards/AdManager.h"

namespace kovalane {

int GarageAdvertSeam::bannerRequests = 0;
int GarageAdvertSeam::interstitialRequests = 0;
int GarageAdvertSeam::rewardedRequests = 0;
int GarageAdvertSeam::pendingReward = 0;

// Requests go to the advert owner when the launch scene brought one; without it they are only
// counted.
void GarageAdvertSeam::ShowBanner() {
    ++bannerRequests;
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void GarageAdvertSeam::ShowInterstitial() {
    ++interstitialRequests;
    kv::Log::Info("garage: interstitial requested");
    AdManager::AskInterstitial();
}

void GarageAdvertSeam::ShowRewarded(int rewardnum) {
    ++rewardedRequests;
    kv::Log::Info("garage: rewarded video requested for reward " + std::to_string(rewardnum));
    // Stored before the ask, so code that reads pendingReward during that call finds the new
    // number. A later request overwrites it: asking for 2 and then 3 leaves 3, with
    // rewardedRequests up by two.
    pendingReward = rewardnum;
    AdManager::AskRewarded(rewardnum);
}

void GarageAdvertSeam::ClearReward() {
    pendingReward = 0;
    // The owner holds its own copy of the number, so both must be zeroed together; the request
    // counters keep their totals.
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = 0;
}

KV_REGISTER_STATIC(GarageAdvertSeam) {
    t.StaticField("bannerRequests", &GarageAdvertSeam::bannerRequests);
    t.StaticField("interstitialRequests", &GarageAdvertSeam::interstitialRequests);
    t.StaticField("rewardedRequests", &GarageAdvertSeam::rewardedRequests);
    t.StaticField("pendingReward", &GarageAdvertSeam::pendingReward);
    t.StaticMethod("ShowBanner", &GarageAdvertSeam::ShowBanner);
    t.StaticMethod("ShowInterstitial", &GarageAdvertSeam::ShowInterstitial);
    t.StaticMethod("ShowRewarded", &GarageAdvertSeam::ShowRewarded);
    t.StaticMethod("ClearReward", &GarageAdvertSeam::ClearReward);
}

}  // namespace kovalane
