#pragma once
// The advertising service as the game calls it: initialise with the
// application key, load and show interstitials, ask for and show rewarded
// videos, and hear one reward event per video watched to the end. While an
// advert is up it owns the screen the way a phone's advert does: the engine
// holds the game still, fingers go to the advert, and the window draws it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Forward.h"
#include "engine/ui/PointerEvent.h"

namespace kv {

class AdvertService {
public:
    using RewardListener = std::function<void(const std::string& placement)>;

    virtual ~AdvertService() = default;

    virtual void Initialise(std::string_view applicationKey) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    /// False (nothing shown) when no interstitial is loaded.
    virtual bool ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    /// False (nothing shown) when no video is available.
    virtual bool ShowRewardedVideo(std::string_view placement) = 0;
    /// Told once for each rewarded video watched to its end.
    virtual void SetRewardListener(RewardListener listener) = 0;
    /// The application went to the background (or came back).
    virtual void SetPaused(bool paused) = 0;

    // The advert on screen.
    virtual bool IsShowing() const = 0;
    /// Real time passing: load delays, the video's countdown.
    virtual void Step(double unscaledSeconds) = 0;
    virtual void DrawCard(UiDrawList& list, int width, int height) const = 0;
    /// A finger while the advert is up; true if the advert took it.
    virtual bool HandlePointer(const PointerEvent& event, int width, int height) = 0;
    /// The close button: ends the advert; a video closed early pays nothing.
    virtual bool Close() = 0;
};

/// The advertising service the game talks to: the engine sets it; nullptr
/// selects an internal one with nothing available, so calls are always safe.
class Adverts {
public:
    static void SetCurrent(AdvertService* service);
    static AdvertService& Current();
};

}  // namespace kv
