#pragma once
// The thin layer between the game and the advertising service: it starts the
// service with the application key, keeps an interstitial loading, and turns
// the service's reward event into the advert owner's payout.

#include "engine/scene/Component.h"

namespace kovalane {

class AdvertGlue : public kv::Component {
public:
    static AdvertGlue* Instance();

    void Showmainad();
    void requestmainad();
    void showreward();

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace kovalane
