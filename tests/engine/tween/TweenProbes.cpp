/*
 * Registers the probes and their members under string names, so that tweens can reach a field or
 * method by its name.
 */
#include "TweenFixture.h"
#include "engine/scene/Reflection.h"

namespace kvtest {

KV_REGISTER_COMPONENT(TweenProbe) {
    t.Field("level", &TweenProbe::level);
    t.Field("precise", &TweenProbe::precise);
    t.Field("label", &TweenProbe::label);
    t.Method("OnDone", &TweenProbe::OnDone);
    t.Method("OnValue", &TweenProbe::OnValue);
    t.Method("OnLabel", &TweenProbe::OnLabel);
}

KV_REGISTER_COMPONENT(TintedProbe) {}

}  // namespace kvtest
