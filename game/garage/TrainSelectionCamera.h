#pragma once
// The garage camera: glides to the camera anchor of the stand on show, keeps
// turning towards the look-at point on the train's engine, and lets one
// finger nudge the anchor inside a small box around the stand's view.

#include "engine/core/Math.h"
#include "engine/input/InputState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace kovalane {

class TrainSelectionCamera : public kv::Component {
public:
    kv::Ref<kv::GameObject> trainSelectionUI;
    kv::Ref<kv::Transform> _StaticPos;
    kv::Ref<kv::Transform> target;
    float fHeightDamping = 3;
    float fRotationDamping = 3;
    float rotationDamping = 3;
    kv::Ref<kv::Transform> _Target;
    kv::Vec3 _startTouchPoint{0, 0, 0};
    kv::Vec3 _currentTouchPoint{0, 0, 0};
    kv::Vec3 _targetStartPos{0, 0, 0};
    float limitOnDirection = 20;
    kv::Vec3 transformEulerAngles{0, 0, 0};
    kv::TouchPhase _touchPhaseInScreen = kv::TouchPhase::Ended;
    bool _bIsTouch = false;
    kv::Vec3 _touchPosInScreen{0, 0, 0};
    float xLowerLimit = 0, xHigherLimit = 0;
    float yLowerLimit = 0, yHigherLimit = 0;
    float zLowerLimit = 0, zHigherLimit = 0;
    float xTouchLowerPos = 0, xTouchHigherPos = 0;
    float yTouchLowerPos = 0, yTouchHigherPos = 0;

    /// Follows another stand's anchor and look-at point; no anchor falls back to _StaticPos.
    void ChangeTrainCamera(kv::Ref<kv::Transform> newTarget,
                           kv::Ref<kv::Transform> trainEngineTarget);
    void CheckForTouch();
    void CalculatePosChange();
    void UpdateCameraPositionOnLateUpdateForDriverView();

protected:
    void OnStart() override;
    void LateStep() override;
};

}  // namespace kovalane
