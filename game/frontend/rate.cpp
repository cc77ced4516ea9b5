// The rate pop-up.
//
// What it is for: one invitation to rate the game in the store.
// The one decision: the close button waits five seconds from the pop-up's
// first showing, counted once; later showings find it already there.
// What it never does: check that the store page opened.

#include "game/frontend/rate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/frontend/AdvertSeam.h"

namespace kovalane {

namespace {
constexpr double kCloseButtonDelay = 5.0;
}

void rate::OnStart() {
    Invoke("closebtnac", kCloseButtonDelay);
}

void rate::closebtnac() {
    if (kv::GameObject* b = closebtn.get()) b->SetActive(true);
}

// The pop-up this component sits on is the rate pop-up itself.
void rate::callRate() {
    AdvertSeam::OpenRatePage();
    gameObject().SetActive(false);
}

void rate::callrateclose() {
    gameObject().SetActive(false);
}

void rate::OnClick(std::string click) {
    if (click == "callRate")
        callRate();
    else if (click == "callrateclose" || click == "VeltoBackButton")
        callrateclose();
}

KV_REGISTER_COMPONENT(rate) {
    t.Field("closebtn", &rate::closebtn);
    t.Method("closebtnac", &rate::closebtnac);
    t.Method("callRate", &rate::callRate);
    t.Method("callrateclose", &rate::callrateclose);
    t.Method("OnClick", &rate::OnClick);
    t.CommandDispatcher("OnClick");
}

}  // namespace kovalane
