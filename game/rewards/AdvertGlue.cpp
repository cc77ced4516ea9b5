/*
 * Connects the game to the advertising service. OnStart initialises the service, registers the
 * reward listener and loads the first interstitial; from then on AdManager calls in to show
 * adverts, and earned rewards travel back through the listener to its OnRewardedEarned.
 */
#include "game/rewards/AdvertGlue.h"

#include "engine/core/Log.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/services/AdvertService.h"
#include "engine/services/ServicesConfig.h"
#include "game/rewards/AdManager.h"

namespace kovalane {
namespace {
kv::LazyInstance<AdvertGlue> g_instance;
}

AdvertGlue* AdvertGlue::Instance() {
    return g_instance.Get();
}

void AdvertGlue::OnStart() {
    kv::AdvertService& ads = kv::Adverts::Current();
    kv::Log::Info("adverts: glue 1.0 on the simulated mediation service");
    ads.ValidateIntegration();
    ads.Initialise(kv::ServicesConfig::Current().applicationKey);
    // The placement is only logged; what gets paid depends on the owner's rewardnum. The owner is
    // looked up at the moment of the event, so no pointer to it is held.
    ads.SetRewardListener([](const std::string& placement) {
        kv::Log::Info("adverts: reward earned at placement " + placement);
        if (AdManager* owner = AdManager::Instance()) owner->OnRewardedEarned();
    });
    ads.LoadInterstitial();
}

void AdvertGlue::OnDestroy() {
    // Replaces the listener with an empty one, so the service no longer calls into the owner once
    // the glue is gone.
    kv::Adverts::Current().SetRewardListener({});
}

void AdvertGlue::Showmainad() {
    kv::AdvertService& ads = kv::Adverts::Current();
    if (ads.IsInterstitialReady())
        ads.ShowInterstitial();
    else
        kv::Log::Error("adverts: no interstitial loaded");
    // Runs whether or not an advert was shown, so a failed attempt also leads to a fresh load. The
    // method is named by string and must match its registration below.
    Invoke("requestmainad", 1);
}

void AdvertGlue::requestmainad() {
    kv::Adverts::Current().LoadInterstitial();
}

void AdvertGlue::showreward() {
    kv::AdvertService& ads = kv::Adverts::Current();
    if (ads.IsRewardedVideoAvailable())
        ads.ShowRewardedVideo("DefaultRewardedVideo");
    else
        kv::Log::Error("adverts: no rewarded video available");
}

KV_REGISTER_COMPONENT(AdvertGlue) {
    t.Method("Showmainad", &AdvertGlue::Showmainad);
    t.Method("requestmainad", &AdvertGlue::requestmainad);
    t.Method("showreward", &AdvertGlue::showreward);
}

}  // namespace kovalane
