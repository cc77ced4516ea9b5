#pragma once
// The in-game camera rig. A run opens with a fly-by over the level's Pos1..
// Pos3 viewpoints (with the countdown in a race); then the camera follows the
// train in the view GlobalVariables::mCameraMode names. The free-hand view
// orbits and rises under a one-finger drag that glides on after the finger
// lifts; the driver's view lets the player look up to 20 degrees aside.
// It moves the object that carries the engine's Camera: its own, else the
// scene's first camera.

#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/camera/CameraMotionFeel.h"
#include "game/run/SpriteFace.h"

namespace kovalane {

class CameraSmoothFollowWithRotation : public kv::Component {
public:
    static CameraSmoothFollowWithRotation* Instance();
    static void SetInstance(CameraSmoothFollowWithRotation* rig);

    kv::Ref<kv::Transform> target;
    std::vector<kv::Ref<kv::Transform>> _arrInitialViewList;
    kv::Ref<kv::Transform> _tDriverView;
    kv::Ref<kv::Transform> _tFreeHandView;
    kv::Ref<kv::Transform> _tBridgeView1;
    kv::Ref<kv::Transform> _tTrainFullView;
    kv::Ref<kv::Transform> _tLevelFailedView;
    float distance = 10;
    float height = 3.5f;
    // The follow view: how far behind and how high over the train's anchor
    // it rides, the degrees it is turned off the heading (from the right,
    // behind the cab), and the metres to the right of the anchor it aims at.
    // The race rides further back over the middle between its two lines,
    // straight on, so the opponent level with the player is in the picture
    // beside the player's train.
    float followDistance = 10;
    float followHeight = 3.5f;
    float followTurn = 10;
    float followAside = 0;
    kv::Vec3 rotationOffSet{0, 0, 0};
    float rotationDamping = 3;
    float heightDamping = 2;
    float XTouchSwipeLowerLimit = 0;
    float XTouchSwipeHighrLimit = 0;
    float YTouchSwipeLowerLimit = 0;
    float YTouchSwipeHigherLimit = 0;
    std::vector<kv::Ref<kv::Transform>> cameraPositions;
    int totalInitalViews = 3;
    int _touchPhaseInScreen = 0;  // a kv::TouchPhase
    bool _bIsTouch = false;
    kv::Vec3 _touchPosInScreen{0, 0, 0};
    float mf_TimerForCameraChange = 0;
    float mf_TargetTimerForCameraChange = 1;
    int _icurrentInitialCamera = 0;
    int _CameraIndex = 2;
    std::vector<SpriteFace> textureCountDown;
    kv::Ref<kv::Image> count;
    bool isShowCountDown = false;
    bool isSingleTouch = false;
    kv::Vec3 mv_InitialPos{0, 0, 0};
    float xDiff = 0;
    float yDiff = 0;
    float xOffset = 0;
    float yOffset = 0;
    float mf_FreeHandResponse = 0.1f;
    kv::Vec3 _startTouchPoint{0, 0, 0};
    kv::Vec3 _currentTouchPoint{0, 0, 0};
    float limitOnDirection = 20;

    void SetTargetForCameraToFollow();
    void SetCameraToStatic(kv::Transform* _targetTransform, int _cameraMode);
    void RequestToHideCountDown();
    void RequestToDeductEntryFee();
    void FindObjectsAtStartForPsotions();

protected:
    void OnStart() override;
    void LateStep() override;

private:
    kv::Transform* CameraTransform();
    void FlyBy();
    void TrackFirstFinger();
    void FreeHandInput();
    void DriverViewInput();
    void Follow();
    // The crash, failure and time-out views look at the player's engine: a
    // marker of the rig's own at the engine, turned only as the engine was
    // heading when the view began, so a tumbling wreck never spins the camera.
    kv::Transform* PlayersEngine();
    kv::Transform* PlaceWreckMark(bool turn);
    kv::Ref<kv::Transform> wreckMark_;
    bool InSwipeWindow(const kv::Vec3& p, bool inclusive) const;

    // Lag, sway and shake in the follow and driver's views: the offset last
    // added to the camera, taken off again before the next follow step so the
    // follow's own smoothing never sees it.
    void Feel(float scale);
    void Unfeel();
    CameraMotionFeel feel_;
    kv::Vec3 felt_{0, 0, 0};
    kv::Transform* feltTarget_ = nullptr;  // only compared, never followed
    bool crashJolted_ = false;

    kv::Ref<kv::Transform> camera_;
};

}  // namespace kovalane
