#pragma once
// An advertising service with no network behind it: an interstitial becomes
// loaded a configurable time after a load request; a shown advert is a
// full-screen card with a close button; a rewarded video counts down and pays
// its one reward only when it plays to the end. Availability can be switched
// off, so the "nothing loaded" and "no video" paths can be played and tested.

#include <memory>

#include "engine/services/AdvertService.h"
#include "engine/services/ServicesConfig.h"

namespace kv {

class SimulatedMediation : public AdvertService {
public:
    explicit SimulatedMediation(const ServicesConfig& config);
    ~SimulatedMediation() override;

    void Initialise(std::string_view applicationKey) override;
    void ValidateIntegration() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    bool ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    bool ShowRewardedVideo(std::string_view placement) override;
    void SetRewardListener(RewardListener listener) override;
    void SetPaused(bool paused) override;
    bool IsShowing() const override;
    void Step(double unscaledSeconds) override;
    void DrawCard(UiDrawList& list, int width, int height) const override;
    bool HandlePointer(const PointerEvent& event, int width, int height) override;
    bool Close() override;

    // Switches for tests, scenarios and players who turned adverts off.
    void SetInterstitialsEnabled(bool enabled);
    bool interstitialsEnabled() const;
    void SetRewardedAvailable(bool available);
    /// Rewards sent so far.
    int rewardsSent() const;
    /// Seconds of the shown advert still to play (0 when none).
    double secondsLeft() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kv
