#include "game/track/TrainSignalController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/track/TrainSignalAid.h"

namespace kovalane {

namespace {
void Show(const kv::Ref<kv::GameObject>& o, bool on) {
    if (kv::GameObject* g = o.get()) g->SetActive(on);
}
// The aid shows what the indicator shows, which is not always mCurrentSignal:
// a post turned red keeps its stored aspect.
void ShowAspect(const TrainSignalController& post, e_TRAIN_SIGNAL shown, bool words) {
    if (!TrainSignalAid::Enabled()) return;
    TrainSignalAid::ShowShape(post.SignalShapes, static_cast<int>(shown));
    if (words) TrainSignalAid::ShowWords(post.SignalWords, TrainSignalAid::Words(shown));
}
void TurnIndicator(kv::GameObject* indicator, float x) {
    if (!indicator) return;
    kv::TweenSettings s{.duration = 0.5, .ease = kv::Ease::Linear, .space = kv::TweenSpace::Local};
    kv::Tween::RotateTo(indicator, kv::Vec3(x, 0, 0), s);
}
}  // namespace

void TrainSignalController::OnStart() {
    Show(SignalEffect[0], false);
    Show(SignalEffect[1], false);
    float angle = f_AngelRed;
    if (mCurrentSignal == e_TRAIN_SIGNAL::Green) angle = f_AngleGreen;
    if (mCurrentSignal == e_TRAIN_SIGNAL::Yellow) angle = f_AngleYellow;
    if (kv::GameObject* i = mg_signalIndicator.get())
        i->transform().setLocalEulerAngles(kv::Vec3(angle, 0, 0));
    ShowAspect(*this, mCurrentSignal, false);
}

void TrainSignalController::Step() {
    if (!mb_IsEnableUpdate) return;
    mf_Timer += static_cast<float>(kv::Time::deltaTime());
    if (mf_Timer <= mf_TargetTime) return;  // at exactly the target it waits one more frame
    mCurrentSignal = e_TRAIN_SIGNAL::Green;
    mf_Timer = 0;
    mb_IsEnableUpdate = false;
    SetSignaltoGreen();
}

void TrainSignalController::SetSignaltoGreen() {
    if (kv::BoxCollider* exit = _trainAlertExitCollider.get()) exit->setEnabled(false);
    TurnIndicator(mg_signalIndicator.get(), 90);
    Show(SignalEffect[0], false);
    Show(SignalEffect[1], true);
    ShowAspect(*this, e_TRAIN_SIGNAL::Green, true);
    Invoke("disableEffect", 5);
}

void TrainSignalController::SetSignaltoRed() {
    // The aspect and the exit volume stay as they are: the post only shows red
    // and starts counting towards green.
    TurnIndicator(mg_signalIndicator.get(), 0);
    Show(SignalEffect[0], true);
    Show(SignalEffect[1], false);
    ShowAspect(*this, e_TRAIN_SIGNAL::Red, true);
    mb_IsEnableUpdate = true;
}

void TrainSignalController::disableEffect() {
    Show(SignalEffect[1], false);
    // The "go" words leave with the glow, unless the post went red again since;
    // the circle stays while the post is green.
    if (TrainSignalAid::Enabled() && !mb_IsEnableUpdate) TrainSignalAid::ShowWords(SignalWords, "");
}

KV_REGISTER_COMPONENT(TrainSignalController) {
    t.Field("mg_signalIndicator", &TrainSignalController::mg_signalIndicator);
    t.Field("mCurrentSignal", &TrainSignalController::mCurrentSignal);
    t.Field("mf_Timer", &TrainSignalController::mf_Timer);
    t.Field("mf_TargetTime", &TrainSignalController::mf_TargetTime);
    t.Field("mb_IsEnableUpdate", &TrainSignalController::mb_IsEnableUpdate);
    t.Field("SignalEffect", &TrainSignalController::SignalEffect);
    t.Field("f_AngelRed", &TrainSignalController::f_AngelRed);
    t.Field("f_AngleGreen", &TrainSignalController::f_AngleGreen);
    t.Field("f_AngleYellow", &TrainSignalController::f_AngleYellow);
    t.Field("_trainAlertExitCollider", &TrainSignalController::_trainAlertExitCollider);
    t.Field("SignalShapes", &TrainSignalController::SignalShapes);
    t.Field("SignalWords", &TrainSignalController::SignalWords);
    t.Method("SetSignaltoRed", &TrainSignalController::SetSignaltoRed);
    t.Method("SetSignaltoGreen", &TrainSignalController::SetSignaltoGreen);
    t.Method("disableEffect", &TrainSignalController::disableEffect);
}

}  // namespace kovalane
