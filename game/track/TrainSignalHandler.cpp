// Signals.
//
// A signal block turns red when the player approaches and green once the
// crossing train has gone by; running it red costs the player at the exit
// volume. The one decision to know: "red" is not what is punished, the exit
// volume being switched on is; clearing switches it off, so a signal that
// cleared before the player arrived costs nothing even after the alert volume
// shows red again. The handler never judges the player itself: the engine's
// trigger handler reports the exit volume to the run controller. With the
// colour-blind aid on, the lit lamp also carries its aspect's shape and the
// approaching player reads the aspect in words; off, none of that is touched.

#include "game/track/TrainSignalHandler.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/track/TrainSignalAid.h"

namespace kovalane {

namespace {
void Show(const kv::Ref<kv::GameObject>& o, bool on) {
    if (kv::GameObject* g = o.get()) g->SetActive(on);
}
void Switch(const kv::Ref<kv::BoxCollider>& c, bool on) {
    if (kv::BoxCollider* b = c.get()) b->setEnabled(on);
}
}  // namespace

void TrainSignalHandler::SetGlows(bool red, bool green) {
    Show(SignalEffect[0], red);
    Show(SignalEffect[1], green);
}

void TrainSignalHandler::SetLamps(bool red, bool green) {
    Show(mg_signalRed, red);
    Show(mg_signalGreen, green);
}

// The shape follows the aspect, and only while that aspect's lamp is lit: an
// unlit block after a reset shows no shape, as it shows no colour.
void TrainSignalHandler::RefreshShapes() {
    if (!TrainSignalAid::Enabled()) return;
    auto lit = [](const kv::Ref<kv::GameObject>& lamp) {
        const kv::GameObject* o = lamp.get();
        return o && o->activeSelf();
    };
    const bool shown = (mCurrentSignal == e_TRAIN_SIGNAL::Red && lit(mg_signalRed)) ||
                       (mCurrentSignal == e_TRAIN_SIGNAL::Green && lit(mg_signalGreen));
    TrainSignalAid::ShowShape(SignalShapes, shown ? static_cast<int>(mCurrentSignal) : -1);
}

void TrainSignalHandler::OnStart() {
    SetGlows(false, false);
    if (mCurrentSignal == e_TRAIN_SIGNAL::Red) SetLamps(true, false);
    RefreshShapes();
}

void TrainSignalHandler::SetSignalToRed() {
    mCurrentSignal = e_TRAIN_SIGNAL::Red;
    SetGlows(true, false);
    SetLamps(true, false);
    RefreshShapes();
    // The player is about to reach it: say what it shows, not only in red.
    if (TrainSignalAid::Enabled())
        TrainSignalAid::ShowWords(SignalWords, TrainSignalAid::Words(e_TRAIN_SIGNAL::Red));
}

void TrainSignalHandler::SetSignalToGreen() {
    Switch(_trainAlertExitCollider, false);
    mCurrentSignal = e_TRAIN_SIGNAL::Green;
    SetGlows(false, true);
    if (kv::GameObject* red = mg_signalRed.get(); red && !red->children().empty()) {
        // The red lamp's shutter swings aside and stays with the post, so a
        // lamp switched off later does not take it along.
        kv::GameObject* shutter = red->children().front();
        kv::TweenSettings s{.duration = 0.5, .space = kv::TweenSpace::Local};
        s.axes = kv::Axes::Z;
        kv::Vec3 e = shutter->transform().localEulerAngles();
        kv::Tween::RotateTo(shutter, kv::Vec3(e.x, e.y, 180), s);
        shutter->SetParent(red->parent());
    }
    Show(mg_signalGreen, true);
    RefreshShapes();
    // A player who was told it is red hears that it cleared; one still far
    // away was never told anything.
    if (TrainSignalAid::Enabled())
        if (const kv::GameObject* words = SignalWords.get(); words && words->activeSelf())
            TrainSignalAid::ShowWords(SignalWords, TrainSignalAid::Words(e_TRAIN_SIGNAL::Green));
    kv::StartRoutine(*this, ieRequestToSignalEffectOff(5));
}

void TrainSignalHandler::OnTrainPassedToGreenSignal() {
    SetSignalToRed();
}

void TrainSignalHandler::_AITrainSignalReset() {
    mCurrentSignal = e_TRAIN_SIGNAL::Red;
    SetGlows(false, false);
    SetLamps(false, false);
    Switch(_trainAlertExitCollider, true);
    Switch(_trainAlertEntryCollider, true);
    Switch(AISignalCollider, true);
    if (auto* own = GetComponent<kv::BoxCollider>()) own->setEnabled(true);
    if (TrainSignalAid::Enabled()) {
        TrainSignalAid::ShowShape(SignalShapes, -1);
        TrainSignalAid::ShowWords(SignalWords, "");
    }
}

kv::Routine TrainSignalHandler::ieRequestToSignalEffectOff(float offTime) {
    co_await kv::WaitSeconds{offTime};
    SetGlows(false, false);
    // The "go" words leave with the glow; a signal gone red again keeps its "stop".
    if (TrainSignalAid::Enabled() && mCurrentSignal == e_TRAIN_SIGNAL::Green)
        TrainSignalAid::ShowWords(SignalWords, "");
}

KV_REGISTER_COMPONENT(TrainSignalHandler) {
    t.Field("mCurrentSignal", &TrainSignalHandler::mCurrentSignal);
    t.Field("SignalEffect", &TrainSignalHandler::SignalEffect);
    t.Field("mg_signalRed", &TrainSignalHandler::mg_signalRed);
    t.Field("mg_signalGreen", &TrainSignalHandler::mg_signalGreen);
    t.Field("_trainAlertEntryCollider", &TrainSignalHandler::_trainAlertEntryCollider);
    t.Field("_trainAlertExitCollider", &TrainSignalHandler::_trainAlertExitCollider);
    t.Field("AISignalCollider", &TrainSignalHandler::AISignalCollider);
    t.Field("multiplayerSignalTime", &TrainSignalHandler::multiplayerSignalTime);
    t.Field("SignalShapes", &TrainSignalHandler::SignalShapes);
    t.Field("SignalWords", &TrainSignalHandler::SignalWords);
    t.Method("SetSignalToRed", &TrainSignalHandler::SetSignalToRed);
    t.Method("SetSignalToGreen", &TrainSignalHandler::SetSignalToGreen);
    t.Method("OnTrainPassedToGreenSignal", &TrainSignalHandler::OnTrainPassedToGreenSignal);
    t.Method("_AITrainSignalReset", &TrainSignalHandler::_AITrainSignalReset);
    t.Method("ieRequestToSignalEffectOff", &TrainSignalHandler::ieRequestToSignalEffectOff);
}

}  // namespace kovalane
