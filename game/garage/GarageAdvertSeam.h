#pragma once
// Where the garage asks for adverts: the banner, interstitials between
// screens and the rewarded videos that pay free coins or a free train. The
// garage never talks to the advert owner directly, so it builds and runs
// before the advert owner exists and keeps working without one.

#include <string>

namespace kovalane {

class GarageAdvertSeam {
public:
    GarageAdvertSeam() = delete;

    static void ShowBanner();
    static void ShowInterstitial();
    /// Asks for a rewarded video that pays `rewardnum` when watched to the end.
    static void ShowRewarded(int rewardnum);
    /// A reward was paid: nothing is pending any more.
    static void ClearReward();

    // What the garage asked for since the last reset, so tests can see it.
    static int bannerRequests;
    static int interstitialRequests;
    static int rewardedRequests;
    /// The reward the last rewarded video was asked for; the advert owner's
    /// rewardnum holds it once that owner exists.
    static int pendingReward;
};

}  // namespace kovalane
