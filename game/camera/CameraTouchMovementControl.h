#pragma once
// A stand-alone camera controller for a viewing scene: one finger orbits the
// camera around a target and two fingers pinch to zoom, both gliding on after
// the fingers lift; in its fixed modes the camera sits on an anchor.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class CameraTouchMovementControl : public kv::Component {
public:
    static CameraTouchMovementControl* Instance();

    CAMERA_MODE eCAMERAMODE = CAMERA_MODE::FreeHand;
    kv::Ref<kv::Transform> _tFreeHandPos;
    kv::Ref<kv::Transform> _tDriverView;
    kv::Ref<kv::Transform> _tStationView;
    kv::Ref<kv::Transform> target;
    bool isSingleTouchEnabled = false;
    bool isMultiTouchEnabled = false;
    kv::Vec3 initialPos{0, 0, 0};
    float xDiff = 0, yDiff = 0, xOffset = 0, yOffset = 0;
    kv::Vec3 eulerAngle{0, 0, 0};
    float response = 0.1f;
    float yMinLimit = 10, yMaxLimit = 80;
    float fieldOfView = 60;
    float zoomMinimum = 25, zoomMaximum = 75;
    float zoomResponse = 0.1f;
    float diffInMag = 0;
    float distance = 10;
    float touchLeftLimit = 0, touchRightLimit = 0;

    void OnChangeCameraButtonClick();

protected:
    void OnStart() override;
    void Step() override;

private:
    kv::Camera* TheCamera() const;
    void ReadTouches();
};

}  // namespace kovalane
