#pragma once
// The one owner of adverts, video rewards, the launch bonus and the store
// links. The game asks for an interstitial or a rewarded video in one way,
// AskInterstitial and AskRewarded (the menu's and the garage's seams count
// their own asks and come here too); when a video has been watched to its end
// the owner pays the reward the ask named in rewardnum. It lives in the
// launch scene and survives every load; without it an ask changes nothing.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace kovalane {

class AdManager : public kv::Component {
public:
    static AdManager* Instance();

    /// The game's one way to ask for an interstitial.
    static void AskInterstitial();
    /// The game's one way to ask for a rewarded video that pays reward
    /// number `reward` when watched to its end (0 pays nothing).
    static void AskRewarded(int reward);

    std::string PackageName;  // empty: the package name of the configuration
    int rewardnum = 0;
    kv::Ref<kv::GameObject> Welcomepopup;
    kv::Ref<kv::GameObject> Welcomebackpoup;
    kv::Ref<kv::GameObject> loadingimage;
    kv::Ref<kv::GameObject> Ratepopup;
    std::string Adsinpagesnum = "1";

    void ShowInterstitial();
    void ShowRewarded();
    void ShowBanner() {}
    void HideBanner() {}
    void OnRewardedEarned();
    void callbonus();
    void welcomeclaim();
    void welcomebackclaim();
    void welcomebackvideo();
    void CallMenu();
    void RateUS();
    /// Shows the rate prompt (`Ratepopup`), over whatever scene is up.
    void ShowRatePopup();
    void Moregames();
    /// The launch pop-ups' buttons send the name of the operation they ask for.
    void OnButtonClick(std::string command);

protected:
    void OnCreate() override;

private:
    kv::Routine ieLoadMenu();
};

}  // namespace kovalane
