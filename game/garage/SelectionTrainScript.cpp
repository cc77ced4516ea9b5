#include "game/garage/SelectionTrainScript.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

// The anchor's resting place is taken once, before any drag can move it, so
// a reset always returns to the authored view of the stand.
void SelectionTrainScript::OnCreate() {
    _startRotation = transform().rotation();
    if (kv::Transform* anchor = TrainFrontViewCameraPos.get()) _startPos = anchor->localPosition;
}

void SelectionTrainScript::ResetToOriginalPos() {
    if (kv::Transform* anchor = TrainFrontViewCameraPos.get()) anchor->localPosition = _startPos;
}

void SelectionTrainScript::setParent(kv::Ref<kv::Transform> parent) {
    kv::Transform* p = parent.get();
    gameObject().SetParent(p ? &p->gameObject() : nullptr);
}

KV_REGISTER_COMPONENT(SelectionTrainScript) {
    t.Field("_startRotation", &SelectionTrainScript::_startRotation);
    t.Field("_startPos", &SelectionTrainScript::_startPos);
    t.Field("TrainFrontViewCameraPos", &SelectionTrainScript::TrainFrontViewCameraPos);
    t.Field("TrainEngineTarget", &SelectionTrainScript::TrainEngineTarget);
    t.Method("ResetToOriginalPos", &SelectionTrainScript::ResetToOriginalPos);
    t.Method("setParent", &SelectionTrainScript::setParent);
}

}  // namespace kovalane
