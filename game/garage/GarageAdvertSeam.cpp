#include "game/garage/GarageAdvertSeam.h"

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

int GarageAdvertSeam::bannerRequests = 0;
int GarageAdvertSeam::interstitialRequests = 0;
int GarageAdvertSeam::rewardedRequests = 0;
int GarageAdvertSeam::pendingReward = 0;

// No advert service is wired in yet: requests are counted and logged, nothing is shown.
void GarageAdvertSeam::ShowBanner() { ++bannerRequests; }

void GarageAdvertSeam::ShowInterstitial() {
    ++interstitialRequests;
    kv::Log::Info("garage: interstitial requested");
}

void GarageAdvertSeam::ShowRewarded(int rewardnum) {
    ++rewardedRequests;
    pendingReward = rewardnum;
    kv::Log::Info("garage: rewarded video requested for reward " + std::to_string(rewardnum));
}

KV_REGISTER_STATIC(GarageAdvertSeam) {
    t.StaticField("bannerRequests", &GarageAdvertSeam::bannerRequests);
    t.StaticField("interstitialRequests", &GarageAdvertSeam::interstitialRequests);
    t.StaticField("rewardedRequests", &GarageAdvertSeam::rewardedRequests);
    t.StaticField("pendingReward", &GarageAdvertSeam::pendingReward);
    t.StaticMethod("ShowBanner", &GarageAdvertSeam::ShowBanner);
    t.StaticMethod("ShowInterstitial", &GarageAdvertSeam::ShowInterstitial);
    t.StaticMethod("ShowRewarded", &GarageAdvertSeam::ShowRewarded);
}

}  // namespace kovalane
