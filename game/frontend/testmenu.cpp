// The advert test panel.
//
// What it is for: checking adverts by hand on a device.
// The one decision: its video sets no reward number, so watching it pays
// nothing.
// What it never does: appear in a player's build; no scene of the game holds it.

#include "game/frontend/testmenu.h"

#include "engine/scene/Reflection.h"
#include "game/frontend/AdvertSeam.h"

namespace kovalane {

void testmenu::OnStart() {
    AdvertSeam::ShowBanner();
}
void testmenu::Showmainad() {
    AdvertSeam::ShowInterstitial();
}
// No reward number of its own: whatever is pending stays pending.
void testmenu::showrewardad() {
    AdvertSeam::ShowRewarded(AdvertSeam::PendingReward());
}

KV_REGISTER_COMPONENT(testmenu) {
    t.Method("Showmainad", &testmenu::Showmainad);
    t.Method("showrewardad", &testmenu::showrewardad);
}

}  // namespace kovalane
