/*
 * Runs a crossing gate as a small state machine: HornGateClose arms it, and OnTriggered closes the
 * arms and disarms it. The two reset methods arm it again, one also raising the arms.
 */
#include "game/track/OnTriggerFunctionalities.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace kovalane {

namespace {
// Arms turn about their world x only; how they are laid round y and z is the
// crossing's business.
void SwingArm(kv::GameObject* arm, float xAngle, double seconds) {
    if (!arm) return;
    kv::TweenSettings s{
        .duration = seconds, .ease = kv::Ease::Linear, .space = kv::TweenSpace::World};
    s.axes = kv::Axes::X;
    // The present y and z are passed back as they are, since the target needs three angles while
    // the tween is limited to x.
    const kv::Vec3 e = arm->transform().eulerAngles();
    kv::Tween::RotateTo(arm, kv::Vec3(xAngle, e.y, e.z), s);
}
}  // namespace

void OnTriggerFunctionalities::OnTriggered() {
    if (mTriggerState == eTRIGGER_STATE::HornGateClose) OnHornTriggerEnter();
    // Clearing the state makes a second trigger do nothing until a reset.
    mTriggerState = eTRIGGER_STATE::None;
}

void OnTriggerFunctionalities::OnHornTriggerEnter() {
    for (auto& arm : _ArrayOfSceneObjects) SwingArm(arm.get(), 0, 1);
}

void OnTriggerFunctionalities::OnHornReset() {
    mTriggerState = eTRIGGER_STATE::HornGateClose;
    // Raised is 310 degrees, 50 short of a full turn, set with zero duration; closing to 0 takes
    // one second.
    for (auto& arm : _ArrayOfSceneObjects) SwingArm(arm.get(), 310, 0);
}

// Arms the gate without moving the arms, unlike OnHornReset.
void OnTriggerFunctionalities::OnHornResetTrigger() {
    mTriggerState = eTRIGGER_STATE::HornGateClose;
}

KV_REGISTER_COMPONENT(OnTriggerFunctionalities) {
    t.Field("mTriggerState", &OnTriggerFunctionalities::mTriggerState);
    t.Field("_ArrayOfSceneObjects", &OnTriggerFunctionalities::_ArrayOfSceneObjects);
    t.Method("OnTriggered", &OnTriggerFunctionalities::OnTriggered);
    t.Method("OnHornTriggerEnter", &OnTriggerFunctionalities::OnHornTriggerEnter);
    t.Method("OnHornReset", &OnTriggerFunctionalities::OnHornReset);
    t.Method("OnHornResetTrigger", &OnTriggerFunctionalities::OnHornResetTrigger);
}

}  // namespace kovalane
