// The garage camera.
//
// What it is for: showing one train at a time. The camera never jumps; it
// glides towards the shown stand's camera anchor and turns towards the
// engine's look-at point at fixed rates per second, so a train change reads
// as one smooth move along the hall.
//
// The one decision to know: a drag moves the *anchor* (a child of the stand),
// not the camera; the camera then glides after it like after any anchor.
// The anchor's box is centred on the stand's authored view, so the view can
// be nudged but never wander off through repeated changes to the same train.
//
// What it never does: read touches while the garage forbids it (the second
// after a train change), or move the anchor along its depth axis.

#include "game/garage/TrainSelectionCamera.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "game/garage/SelectionTrainScript.h"
#include "game/garage/TrainSelectionHandler.h"

namespace kovalane {
namespace {

// Pixels of finger travel per unit of anchor movement.
constexpr float kPixelsPerUnit = 50;

[[maybe_unused]] const bool kTouchPhaseNames = kv::RegisterEnum<kv::TouchPhase>();

}  // namespace

void TrainSelectionCamera::OnStart() {
    if (kv::GameObject* ui = trainSelectionUI.get()) ui->SetActive(true);
    const float w = static_cast<float>(kv::Screen::width());
    const float h = static_cast<float>(kv::Screen::height());
    xTouchLowerPos = w * 0.125f;
    xTouchHigherPos = w - w * 0.125f;
    yTouchLowerPos = h / 10;
    yTouchHigherPos = h - h / 10;
}

void TrainSelectionCamera::ChangeTrainCamera(kv::Ref<kv::Transform> newTarget,
                                             kv::Ref<kv::Transform> trainEngineTarget) {
    kv::Transform* anchor = newTarget.get();
    if (!anchor) {
        _Target = _StaticPos;
        fHeightDamping = 2;
        fRotationDamping = 1;
        return;
    }
    _Target = anchor;
    target = trainEngineTarget;
    _targetStartPos = anchor->localPosition;
    // The box is centred on the stand's resting view when the anchor belongs
    // to a stand: showing the same train again (an arrow pressed at the end
    // of the row) must not re-centre the box on an already nudged anchor.
    kv::Vec3 centre = anchor->localPosition;
    if (SelectionTrainScript* stand =
            anchor->gameObject().GetComponentInParent<SelectionTrainScript>())
        if (stand->TrainFrontViewCameraPos.get() == anchor) centre = stand->_startPos;
    xLowerLimit = centre.x - 2;
    xHigherLimit = centre.x + 2;
    yLowerLimit = 0;
    yHigherLimit = centre.y + 3;
}

void TrainSelectionCamera::LateStep() {
    UpdateCameraPositionOnLateUpdateForDriverView();
}

void TrainSelectionCamera::UpdateCameraPositionOnLateUpdateForDriverView() {
    if (!_Target.get()) _Target = _StaticPos;
    const float dt = static_cast<float>(kv::Time::deltaTime());
    kv::Transform& self = transform();
    if (kv::Transform* lookAt = target.get()) {
        const kv::Vec3 to = lookAt->position() - self.position();
        if (glm::dot(to, to) > 1e-8f) {
            const kv::Quat wanted = kv::LookRotation(glm::normalize(to));
            // Clamped like the glide: a long frame lands on the view, never past it.
            const float k = std::clamp(dt * rotationDamping, 0.f, 1.f);
            self.setRotation(glm::normalize(glm::slerp(self.rotation(), wanted, k)));
        }
    }
    if (kv::Transform* anchor = _Target.get()) {
        const float k = std::clamp(dt * fHeightDamping, 0.f, 1.f);
        self.setPosition(glm::mix(self.position(), anchor->position(), k));
    }
    const TrainSelectionHandler* garage = TrainSelectionHandler::Instance();
    if (garage && garage->mb_IsCameraRotationEnable) CheckForTouch();
}

void TrainSelectionCamera::CheckForTouch() {
    const std::vector<kv::Touch>& touches = kv::Input::touches();
    if (touches.empty()) return;
    const kv::Touch& touch = touches.front();
    const kv::Vec3 where(touch.position.x, touch.position.y, 0);
    switch (touch.phase) {
        case kv::TouchPhase::Began:
            if (_bIsTouch) return;
            _bIsTouch = true;
            _touchPhaseInScreen = kv::TouchPhase::Began;
            _touchPosInScreen = where;
            _startTouchPoint = where;
            return;
        case kv::TouchPhase::Ended:
        case kv::TouchPhase::Cancelled:
            if (!_bIsTouch) return;
            _bIsTouch = false;
            _touchPhaseInScreen = kv::TouchPhase::Ended;
            _touchPosInScreen = where;
            _currentTouchPoint = where;
            CalculatePosChange();
            return;
        case kv::TouchPhase::Moved:
        case kv::TouchPhase::Stationary:
            if (!_bIsTouch) return;
            _touchPhaseInScreen = kv::TouchPhase::Moved;
            _touchPosInScreen = where;
            _currentTouchPoint = where;
            CalculatePosChange();
            return;
    }
}

void TrainSelectionCamera::CalculatePosChange() {
    // A drag that began near the edge belongs to the buttons and arrows there.
    if (_startTouchPoint.x < xTouchLowerPos || _startTouchPoint.x > xTouchHigherPos) return;
    if (_startTouchPoint.y < yTouchLowerPos || _startTouchPoint.y > yTouchHigherPos) return;
    kv::Transform* anchor = _Target.get();
    const float dx = (_currentTouchPoint.x - _startTouchPoint.x) / kPixelsPerUnit;
    const float dy = (_currentTouchPoint.y - _startTouchPoint.y) / kPixelsPerUnit;
    if (anchor) {
        _targetStartPos = anchor->localPosition;
        _targetStartPos.x =
            std::clamp(_targetStartPos.x + dx, xLowerLimit, std::max(xLowerLimit, xHigherLimit));
        _targetStartPos.y =
            std::clamp(_targetStartPos.y - dy, yLowerLimit, std::max(yLowerLimit, yHigherLimit));
        anchor->localPosition = _targetStartPos;
    }
    _startTouchPoint = _currentTouchPoint;
}

KV_REGISTER_COMPONENT(TrainSelectionCamera) {
    t.Field("trainSelectionUI", &TrainSelectionCamera::trainSelectionUI);
    t.Field("_StaticPos", &TrainSelectionCamera::_StaticPos);
    t.Field("target", &TrainSelectionCamera::target);
    t.Field("fHeightDamping", &TrainSelectionCamera::fHeightDamping);
    t.Field("fRotationDamping", &TrainSelectionCamera::fRotationDamping);
    t.Field("rotationDamping", &TrainSelectionCamera::rotationDamping);
    t.Field("_Target", &TrainSelectionCamera::_Target);
    t.Field("_startTouchPoint", &TrainSelectionCamera::_startTouchPoint);
    t.Field("_currentTouchPoint", &TrainSelectionCamera::_currentTouchPoint);
    t.Field("_targetStartPos", &TrainSelectionCamera::_targetStartPos);
    t.Field("limitOnDirection", &TrainSelectionCamera::limitOnDirection);
    t.Field("transformEulerAngles", &TrainSelectionCamera::transformEulerAngles);
    t.Field("_touchPhaseInScreen", &TrainSelectionCamera::_touchPhaseInScreen);
    t.Field("_bIsTouch", &TrainSelectionCamera::_bIsTouch);
    t.Field("_touchPosInScreen", &TrainSelectionCamera::_touchPosInScreen);
    t.Field("xLowerLimit", &TrainSelectionCamera::xLowerLimit);
    t.Field("xHigherLimit", &TrainSelectionCamera::xHigherLimit);
    t.Field("yLowerLimit", &TrainSelectionCamera::yLowerLimit);
    t.Field("yHigherLimit", &TrainSelectionCamera::yHigherLimit);
    t.Field("zLowerLimit", &TrainSelectionCamera::zLowerLimit);
    t.Field("zHigherLimit", &TrainSelectionCamera::zHigherLimit);
    t.Field("xTouchLowerPos", &TrainSelectionCamera::xTouchLowerPos);
    t.Field("xTouchHigherPos", &TrainSelectionCamera::xTouchHigherPos);
    t.Field("yTouchLowerPos", &TrainSelectionCamera::yTouchLowerPos);
    t.Field("yTouchHigherPos", &TrainSelectionCamera::yTouchHigherPos);
    t.Method("ChangeTrainCamera", &TrainSelectionCamera::ChangeTrainCamera);
    t.Method("CheckForTouch", &TrainSelectionCamera::CheckForTouch);
    t.Method("CalculatePosChange", &TrainSelectionCamera::CalculatePosChange);
    t.Method("UpdateCameraPositionOnLateUpdateForDriverView",
             &TrainSelectionCamera::UpdateCameraPositionOnLateUpdateForDriverView);
}

}  // namespace kovalane
