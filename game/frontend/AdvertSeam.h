#pragma once
// Where the front end asks for adverts, rewarded videos and store pages. Each
// ask goes on to the advert owner (AdManager) when one is loaded, and ends
// here when none is. The pages never talk to the advert owner themselves.

#include <string>

namespace kovalane {

class AdvertSeam {
public:
    AdvertSeam() = delete;

    static void ShowInterstitial();
    /// A rewarded video; `rewardNum` is the payout to make when it completes.
    static void ShowRewarded(int rewardNum);
    static void ShowBanner();
    static void HideBanner();
    /// The welcome or welcome-back pop-up of this launch. False when nobody
    /// shows one, so the splash moves on to the menu itself.
    static bool ShowLaunchPopup();
    /// The "show an interstitial when endless starts" switch ("1" = on).
    static std::string InterstitialPagesSwitch();
    /// The pending reward number of the last rewarded video asked for (0 = none).
    static int PendingReward();
    static void ClearPendingReward();
    /// Opens the game's own store page and remembers that the player went there.
    static void OpenRatePage();
    /// Opens the maker's page in the store.
    static void OpenMoreGames();

    /// What was asked since the last reset, for tests and scenarios.
    static int interstitials;
    static int rewardedVideos;
    static int banners;
    static int storePages;
};

}  // namespace kovalane
