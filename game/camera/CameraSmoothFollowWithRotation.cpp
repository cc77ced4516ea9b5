// The in-game camera rig.
//
// What it is for: the opening fly-by over the level's viewpoints, then
// following the train in the view the run controller picks, with touch
// control in the free-hand and driver's views.
// The one decision to know: the rig never chooses a view after the fly-by;
// GlobalVariables::mCameraMode is the run controller's, and the rig only
// applies it (SetTargetForCameraToFollow) and runs it every frame, late, after
// the train has moved.
// What it never does: take a second race entry fee. The fee is charged once,
// when the player pays on the race page; the end of the countdown only marks
// the paid race as started.

#include "game/camera/CameraSmoothFollowWithRotation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

namespace {
kv::LazyInstance<CameraSmoothFollowWithRotation> sInstance;

// Wraps t into 0 up to length. Floor rounds down, so negatives wrap too: Repeat(-30, 360) gives
// -30 + 360 = 330.
float Repeat(float t, float length) {
    return t - std::floor(t / length) * length;
}

// Interpolates an angle in degrees along the shorter arc.
float LerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference is -340, which wraps to 20, so the angle goes forward through
    // 360. From 10 to 350 it wraps to 340, and the next line turns that into -20. The result
    // itself is not wrapped and may pass 360 or drop below 0.
    float delta = Repeat(b - a, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return a + delta * kv::Clamp01(t);
}

// An index past the end gives null, so a scene with a short list leaves that view without a target
// instead of reading out of bounds.
kv::Transform* At(const std::vector<kv::Ref<kv::Transform>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

// The wreck view: 22 m off and 9 m up (over the lineside trees and houses)
// looks down 22 degrees, less than half the picture's height, so the horizon
// runs across its upper part; it starts behind and to the right, on the
// follow view's side.
constexpr float kWreckDistance = 22.f;
constexpr float kWreckHeight = 9.f;
// Degrees taken off the mark's yaw. With the engine facing +z the camera's yaw is -40, which puts
// it about 14.1 m along +x and 16.9 m behind.
constexpr float kWreckSide = 40.f;
constexpr float kWreckAim = 1.5f;  // the point looked at, above the engine's origin
}  // namespace

CameraSmoothFollowWithRotation* CameraSmoothFollowWithRotation::Instance() {
    return sInstance.Get();
}
void CameraSmoothFollowWithRotation::SetInstance(CameraSmoothFollowWithRotation* rig) {
    sInstance.Set(rig);
}

// The found camera is kept in camera_ and looked for again once that reference is empty: first on
// the rig's own object, then anywhere in the world. Null means there is no camera, so callers must
// check.
kv::Transform* CameraSmoothFollowWithRotation::CameraTransform() {
    if (kv::Transform* t = camera_.get()) return t;
    kv::Camera* cam = GetComponent<kv::Camera>();
    if (!cam)
        if (kv::World* w = kv::World::Current()) cam = w->FindObjectOfType<kv::Camera>();
    camera_ = cam ? &cam->transform() : nullptr;
    return camera_.get();
}

void CameraSmoothFollowWithRotation::OnStart() {
    const bool race = GlobalVariables::isMultiPlayerMode;
    if (race) isShowCountDown = true;
    // This state is what sends LateStep into FlyBy.
    GlobalVariables::SetRunState(eGAME_STATE::InitialDelay, "opening fly-by");
    mf_TimerForCameraChange = 0;
    _icurrentInitialCamera = 0;
    // Rebuilt from the scene objects Pos1, Pos2 and so on. A missing number is skipped and the
    // later ones close up, so FlyBy can step through by index without meeting a gap.
    _arrInitialViewList.clear();
    if (kv::World* w = kv::World::Current())
        for (int n = 1; n <= totalInitalViews; ++n)
            if (kv::GameObject* pos = w->FindByName("Pos" + std::to_string(n)))
                _arrInitialViewList.emplace_back(&pos->transform());

    // Small scenery on layers 8 to 11 is not worth drawing far away.
    if (kv::Transform* t = CameraTransform())
        if (kv::Camera* cam = t->gameObject().GetComponent<kv::Camera>())
            for (int layer = 0; layer < 32; ++layer)
                cam->layerCullDistances[static_cast<std::size_t>(layer)] =
                    (layer >= 8 && layer <= 11) ? 200.f : 0.f;

    // The part of the screen where a swipe counts, in pixels, worked out here from the size at the
    // start. On 1920 by 1080 it runs from 240 to about 1300 across and from 216 to 900 in y, which
    // keeps the borders out of it.
    const float w = static_cast<float>(kv::Screen::width());
    const float h = static_cast<float>(kv::Screen::height());
    XTouchSwipeLowerLimit = w * 0.125f;
    XTouchSwipeHighrLimit = w + w / -3.1f;
    YTouchSwipeLowerLimit = h / 5.f;
    YTouchSwipeHigherLimit = h + h / -6.f;

    // Seconds for each viewpoint; FlyBy stretches the last one by half. Three viewpoints take 1 +
    // 1 + 1.5 = 3.5 seconds, or 5.25 in a race.
    mf_TargetTimerForCameraChange = race ? 1.5f : 1.0f;
    GlobalVariables::mCameraMode = e_CAMERA_MODE::InitialView;
    // The train's anchors settle a moment after the spawner hands them over.
    Invoke("FindObjectsAtStartForPsotions", 0.1);
}

// The order of cameraPositions is fixed by these indices, and slots 4 and 5 are the station views
// that SetTargetForCameraToFollow reads directly. This has to run before the fly-by ends, because
// the follow view then takes its target from _tFreeHandView.
void CameraSmoothFollowWithRotation::FindObjectsAtStartForPsotions() {
    _tDriverView = At(cameraPositions, 0);
    _tFreeHandView = At(cameraPositions, 1);
    _tBridgeView1 = At(cameraPositions, 2);
    _tTrainFullView = At(cameraPositions, 3);
}

void CameraSmoothFollowWithRotation::LateStep() {
    if (GlobalVariables::isMultiPlayerMode && isShowCountDown && _CameraIndex >= 0 &&
        _CameraIndex < static_cast<int>(textureCountDown.size()))
        textureCountDown[static_cast<std::size_t>(_CameraIndex)].ApplyTo(count.get());

    // While this holds, the fly-by owns the camera and neither touches nor the view switch below
    // are handled. Without a train the frame goes on to the switch, where InitialView has no case
    // of its own and the camera stays put.
    if (TrainMovementScript::Instance() &&
        GlobalVariables::mGameState == eGAME_STATE::InitialDelay) {
        FlyBy();
        return;
    }
    kv::Transform* tgt = target.get();
    kv::Transform* cam = CameraTransform();
    if (!tgt || !cam) return;
    // Before the switch, so that the driver's view sees this frame's finger state.
    TrackFirstFinger();
    const float dt = static_cast<float>(kv::Time::deltaTime());
    // Last frame's sway must come off first: Follow eases from the camera's current height, so an
    // offset left in would be smoothed into the path and build up.
    Unfeel();
    // Leaving the crash view arms the jolt again for the next crash.
    if (GlobalVariables::mCameraMode != e_CAMERA_MODE::CrashView) crashJolted_ = false;
    switch (GlobalVariables::mCameraMode) {
        case e_CAMERA_MODE::FreeHandView:
            // The drag changes rotationOffSet and height, Follow turns them into a place, and Feel
            // adds its offset on top. In another order the drag would act a frame late or Follow
            // would overwrite the sway.
            FreeHandInput();
            Follow();
            Feel(1.f);
            break;
        case e_CAMERA_MODE::DriverView:
            if (_bIsTouch)
                DriverViewInput();
            else
                rotationOffSet = kv::Vec3(0, 0, 0);
            Follow();
            Feel(0.2f);  // in the cab: a sway of the head, never through the windscreen
            break;
        case e_CAMERA_MODE::StationView:
        case e_CAMERA_MODE::TrainFullView:
            cam->setPosition(tgt->position());
            cam->setRotation(tgt->rotation());
            break;
        case e_CAMERA_MODE::CrashView:
            // Passing false moves the mark but keeps its heading, so a tumbling engine does not
            // swing the orbit about.
            if (target.get() == wreckMark_.get()) PlaceWreckMark(false);  // the wreck still moves
            // The step is per frame: at 60 frames a second it makes 15 degrees a second, a full
            // turn in 24 seconds.
            rotationOffSet.y += 0.25f;  // a slow orbit round the wreck
            Follow();
            if (!crashJolted_) {
                crashJolted_ = true;
                feel_.Kick(0.8f);  // the impact shakes the picture hard, then it settles
            }
            // The jolt fades as exp(-2.2 t): 0.8 m is about 0.09 m after one second and 0.01 m
            // after two. Keeping it in felt_ lets Unfeel remove it next frame.
            felt_ = feel_.Jolted(dt);
            cam->setPosition(cam->position() + felt_);
            break;
        case e_CAMERA_MODE::BridgeView_1:
            cam->setPosition(tgt->position());
            // The place is locked to the target and only the turn is eased. With the damping of 5
            // set by SetCameraToStatic, a 1/60 second frame covers about 8 percent of what
            // remains.
            cam->setRotation(
                glm::slerp(cam->rotation(), tgt->rotation(), kv::Clamp01(dt * rotationDamping)));
            break;
        default:
            break;  // the camera stays where it is
    }
}

// Clearing felt_ after taking it off makes a second call harmless, and views that add no feel are
// left with none of the old offset.
void CameraSmoothFollowWithRotation::Unfeel() {
    if (kv::Transform* cam = CameraTransform()) cam->setPosition(cam->position() - felt_);
    felt_ = kv::Vec3(0);
}

void CameraSmoothFollowWithRotation::Feel(float scale) {
    kv::Transform* tgt = target.get();
    kv::Transform* cam = CameraTransform();
    if (!tgt || !cam) return;
    // Without the reset, the hop between two targets would count as train movement. Step itself
    // drops only speeds above 150 m/s, and a 2 m hop in 1/60 second is 120 m/s, so it would get
    // through as a lurch.
    if (tgt != feltTarget_) {
        feel_.Reset();  // another view: its motion starts afresh
        feltTarget_ = tgt;
    }
    felt_ = feel_.Step(tgt->position(), tgt->forward(), static_cast<float>(kv::Time::deltaTime()),
                       scale);
    cam->setPosition(cam->position() + felt_);
}

void CameraSmoothFollowWithRotation::FlyBy() {
    mf_TimerForCameraChange += static_cast<float>(kv::Time::deltaTime());
    const auto views = _arrInitialViewList.size();
    kv::Transform* cam = CameraTransform();
    if (kv::Transform* view =
            At(_arrInitialViewList, static_cast<std::size_t>(_icurrentInitialCamera));
        view && cam) {
        // A hard cut, set again each frame, so the camera also keeps up with a viewpoint that
        // moves.
        cam->setPosition(view->position());
        cam->setRotation(view->rotation());
    }
    if (mf_TimerForCameraChange < mf_TargetTimerForCameraChange) return;
    mf_TimerForCameraChange = 0;
    ++_icurrentInitialCamera;
    // The countdown picture steps down with each change of viewpoint and stops at index 0.
    if (GlobalVariables::isMultiPlayerMode && _CameraIndex > 0) --_CameraIndex;
    // With three viewpoints this is true once, when the index becomes 2, so the longer time
    // applies to the last one alone.
    if (views > 0 && _icurrentInitialCamera == static_cast<int>(views) - 1) {
        // The last viewpoint lingers, and the doors close for departure.
        mf_TargetTimerForCameraChange *= 1.5f;
        if (TrainMovementScript* train = TrainMovementScript::Instance()) train->CloseDoor();
    }
    // With no viewpoints at all this is reached when the first timer runs out, so the run still
    // starts.
    if (_icurrentInitialCamera >= static_cast<int>(views)) {
        if (GlobalVariables::isMultiPlayerMode) Invoke("RequestToHideCountDown", 1.0);
        if (GamePlayManager* gm = GamePlayManager::Instance())
            gm->StartGamePlayAfterInitialCameraPos();
        // Set after the run has been started, so the free-hand view wins over any mode that call
        // may choose. The mode must be in place before SetTargetForCameraToFollow, which reads it.
        GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
        SetTargetForCameraToFollow();
    }
}

// Loads the target and the follow settings for the current mode; Follow then eases towards them.
// The driver's and crash views also move the camera at once. BridgeView_1 has no case here, since
// SetCameraToStatic sets it up.
void CameraSmoothFollowWithRotation::SetTargetForCameraToFollow() {
    switch (GlobalVariables::mCameraMode) {
        case e_CAMERA_MODE::FreeHandView:
            target = _tFreeHandView;
            // Starting again from the follow settings also drops whatever turn and height the
            // player had dragged to.
            distance = followDistance;
            height = followHeight;
            rotationOffSet = kv::Vec3(0, followTurn, 0);
            rotationDamping = 3;
            heightDamping = 2;
            break;
        case e_CAMERA_MODE::DriverView:
            target = _tDriverView;
            if (kv::Transform* seat = _tDriverView.get())
                if (kv::Transform* cam = CameraTransform()) {
                    cam->setPosition(seat->position());
                    cam->setRotation(seat->rotation());
                }
            // Follow places the camera one metre behind the seat point and level with it. A
            // damping of 100 completes the whole step in any frame of 10 ms or longer, so the view
            // is held tight to the cab.
            distance = 1;
            height = 0;
            rotationOffSet = kv::Vec3(0, 0, 0);
            rotationDamping = 100;
            heightDamping = 100;
            break;
        case e_CAMERA_MODE::StationView: {
            GamePlayManager* gm = GamePlayManager::Instance();
            // Without a run manager the left side is assumed.
            const bool left = gm ? gm->mb_IsStationLeftSide : true;
            target = At(cameraPositions, left ? 4 : 5);
            distance = 10;
            height = 5;
            break;
        }
        case e_CAMERA_MODE::CrashView: {
            // Off to the side at a moderate height, looking at the engine: the
            // wreck (or the train that ran out of time) in the middle and the
            // horizon level across the picture. The scene's own viewpoint only
            // serves a run without a train.
            if (kv::Transform* mark = PlaceWreckMark(true)) {
                target = mark;
            } else {
                kv::World* w = kv::World::Current();
                kv::GameObject* view = w ? w->FindByName("LevelFailedCameraView") : nullptr;
                if (view) _tLevelFailedView = &view->transform();
                target = view ? _tLevelFailedView : _tFreeHandView;
            }
            distance = kWreckDistance;
            height = kWreckHeight;
            rotationOffSet = kv::Vec3(0, kWreckSide, 0);
            rotationDamping = 1;
            heightDamping = 2;
            // At once: gliding there from the follow view would cross the train.
            if (kv::Transform* at = target.get())
                if (kv::Transform* cam = CameraTransform()) {
                    // The same placing as in Follow, without the easing, so the first Follow after
                    // this starts from where it wants to be.
                    const float yaw = at->eulerAngles().y - rotationOffSet.y;
                    kv::Vec3 pos = at->position() + kv::QuatFromEuler(kv::Vec3(0, yaw, 0)) *
                                                        kv::Vec3(0, 0, -distance);
                    pos.y = at->position().y + height;
                    cam->setPosition(pos);
                    cam->LookAt(at->position());
                }
            break;
        }
        case e_CAMERA_MODE::TrainFullView:
            target = _tTrainFullView;
            rotationOffSet = kv::Vec3(0, 0, 0);
            break;
        default:
            break;
    }
}

kv::Transform* CameraSmoothFollowWithRotation::PlayersEngine() {
    TrainMovementScript* train = TrainMovementScript::Instance();
    if (!train) return nullptr;
    // The physics body comes first because a crash throws that body about, and the train's root
    // need not go with it. The child named Engine and then the root stand in when there is no
    // body.
    if (kv::Rigidbody* body = train->_EngineRigidBody.get()) return &body->transform();
    if (kv::GameObject* engine = train->gameObject().FindChild("Engine"))
        return &engine->transform();
    return &train->transform();
}

// Puts a separate marker above the engine and returns it, or null when there is no train. The
// camera follows the marker and not the engine, so its heading stays level however the wreck
// rolls. `turn` also lines the marker up with the engine's heading.
kv::Transform* CameraSmoothFollowWithRotation::PlaceWreckMark(bool turn) {
    kv::Transform* engine = PlayersEngine();
    if (!engine) return nullptr;
    kv::Transform* mark = wreckMark_.get();
    if (!mark) {
        mark = &gameObject().world().CreateObject("WreckView")->transform();
        wreckMark_ = mark;
        // A new mark has no heading yet, so it is turned whatever the caller asked for.
        turn = true;
    }
    mark->setPosition(engine->position() + kv::Vec3(0, kWreckAim, 0));
    if (turn) {
        const kv::Vec3 f = engine->forward();
        // The heading comes from the flat part of the forward direction: (1, 0, 0) gives 90
        // degrees. An engine standing on its nose has almost no flat part, so yaw falls back to 0
        // instead of following noise.
        const float yaw =
            std::abs(f.x) + std::abs(f.z) > 1e-4f ? glm::degrees(std::atan2(f.x, f.z)) : 0.f;
        mark->setRotation(kv::QuatFromEuler(kv::Vec3(0, yaw, 0)));
    }
    return mark;
}

void CameraSmoothFollowWithRotation::SetCameraToStatic(kv::Transform* /*_targetTransform*/,
                                                       int _cameraMode) {
    const auto mode = static_cast<e_CAMERA_MODE>(_cameraMode);
    // The mode changes for any value, but just the driver's and bridge views get their target
    // here. For other modes the old target stays until SetTargetForCameraToFollow is called.
    GlobalVariables::mCameraMode = mode;
    if (mode == e_CAMERA_MODE::DriverView) {
        SetTargetForCameraToFollow();
    } else if (mode == e_CAMERA_MODE::BridgeView_1) {
        target = _tBridgeView1;
        rotationOffSet = kv::Vec3(0, 0, 0);
        rotationDamping = 5;
        heightDamping = 3;
    }
}

void CameraSmoothFollowWithRotation::RequestToHideCountDown() {
    // Cleared along with hiding the image, so LateStep stops putting countdown pictures on it.
    isShowCountDown = false;
    if (kv::Image* image = count.get()) image->setEnabled(false);
    RequestToDeductEntryFee();
}

void CameraSmoothFollowWithRotation::RequestToDeductEntryFee() {
    // The entry fee was taken when the player paid on the race page. Taking it
    // again here would charge every race twice, so the end of the countdown
    // only marks the paid race as started.
    if (GameManager::totalCoins >= GameManager::multiplayerEntryFee)
        if (GameManager* gm = GameManager::Instance()) gm->isMultiPlayerRaceStart = true;
}

void CameraSmoothFollowWithRotation::TrackFirstFinger() {
    const auto& touches = kv::Input::touches();
    if (touches.empty()) return;
    const kv::Touch& first = touches.front();
    const bool began = first.phase == kv::TouchPhase::Began;
    const bool ended =
        first.phase == kv::TouchPhase::Ended || first.phase == kv::TouchPhase::Cancelled;
    // The finger goes through Began, Moved and Ended, and _bIsTouch remembers that it is down. A
    // resting finger counts as Moved. An event that does not fit, such as an end without a start,
    // leaves the stored phase and place as they were.
    if (began && !_bIsTouch) {
        _bIsTouch = true;
        _touchPhaseInScreen = static_cast<int>(kv::TouchPhase::Began);
    } else if (ended && _bIsTouch) {
        _bIsTouch = false;
        _touchPhaseInScreen = static_cast<int>(kv::TouchPhase::Ended);
    } else if (!began && !ended && _bIsTouch) {
        _touchPhaseInScreen = static_cast<int>(kv::TouchPhase::Moved);
    } else {
        return;
    }
    _touchPosInScreen = kv::Vec3(first.position.x, first.position.y, 0);
}

// The free-hand view tests a touch's start with the edges left out; the driver's view tests each
// move with the edges counted in.
bool CameraSmoothFollowWithRotation::InSwipeWindow(const kv::Vec3& p, bool inclusive) const {
    if (inclusive)
        return p.x >= XTouchSwipeLowerLimit && p.x <= XTouchSwipeHighrLimit &&
               p.y >= YTouchSwipeLowerLimit && p.y <= YTouchSwipeHigherLimit;
    return p.x > XTouchSwipeLowerLimit && p.x < XTouchSwipeHighrLimit &&
           p.y > YTouchSwipeLowerLimit && p.y < YTouchSwipeHigherLimit;
}

void CameraSmoothFollowWithRotation::FreeHandInput() {
    GamePlayManager* gm = GamePlayManager::Instance();
    if (gm && gm->isTrainOnTunnel) return;  // the tunnel holds the view, glide and all
    const auto& touches = kv::Input::touches();
    // Exactly one finger swings the view; a second finger ends the drag, and it takes a new touch
    // to start another.
    if (touches.size() == 1) {
        const kv::Touch& t = touches.front();
        const kv::Vec2 p2 = kv::Input::pointerPosition();
        const kv::Vec3 p(p2.x, p2.y, 0);
        // Measures the move since the last step, not since the touch began. A move of 0.001 or
        // less leaves the offsets alone, so a finger that stops lets the swing fade instead of
        // cutting it off.
        auto dragStep = [&] {
            xDiff = p.x - mv_InitialPos.x;
            yDiff = p.y - mv_InitialPos.y;
            mv_InitialPos = p;
            if (std::abs(xDiff) > 0.001f) xOffset = xDiff * mf_FreeHandResponse;
            if (std::abs(yDiff) > 0.001f) yOffset = yDiff * mf_FreeHandResponse;
        };
        // Only the start has to lie inside the window; a drag may then run out of it. Storing the
        // start point first makes the first difference zero, so the view does not jump from the
        // previous touch.
        if (t.phase == kv::TouchPhase::Began && InSwipeWindow(p, false)) {
            mv_InitialPos = p;
            isSingleTouch = true;
            dragStep();
        } else if (t.phase == kv::TouchPhase::Ended || t.phase == kv::TouchPhase::Cancelled) {
            isSingleTouch = false;
        } else if (isSingleTouch) {
            dragStep();
        }
    } else {
        isSingleTouch = false;
    }
    // The swing glides on after the finger lifts, losing a tenth a frame.
    xOffset *= 0.9f;
    yOffset *= 0.9f;
    // An offset of 1 left when the finger lifts still adds 0.9, 0.81, 0.73 and so on, about 9
    // degrees in all.
    rotationOffSet.y -= xOffset;
    rotationOffSet.x = 0;
    // The limits keep the camera from dropping to the track or climbing to a view from overhead,
    // and they apply to the starting followHeight too.
    height = std::clamp(height - yOffset, 3.5f, 10.f);
}

void CameraSmoothFollowWithRotation::DriverViewInput() {
    const auto phase = static_cast<kv::TouchPhase>(_touchPhaseInScreen);
    if (phase == kv::TouchPhase::Began) {
        rotationOffSet = kv::Vec3(0, 0, 0);
        // The turn is measured from this point for the whole drag, so moving the finger back to it
        // brings the view straight ahead again.
        _startTouchPoint = _touchPosInScreen;
    } else if (phase == kv::TouchPhase::Moved && InSwipeWindow(_touchPosInScreen, true)) {
        _currentTouchPoint = _touchPosInScreen;
        const float dx = _touchPosInScreen.x - _startTouchPoint.x;
        // Ten pixels make one degree: a drag of 100 gives 10, held within limitOnDirection. Follow
        // uses the y part alone. Outside the window the last turn is kept until the finger lifts.
        rotationOffSet =
            kv::Vec3(dx / 10.f, std::clamp(dx / 10.f, -limitOnDirection, limitOnDirection),
                     _touchPosInScreen.z - _startTouchPoint.z);
    }
}

// Eases the heading and the height separately, then places the camera at the full distance behind.
// The easing keeps no state of its own: it reads the camera's transform back each frame, which is
// why other offsets must be off it by now.
void CameraSmoothFollowWithRotation::Follow() {
    kv::Transform* tgt = target.get();
    kv::Transform* cam = CameraTransform();
    if (!tgt || !cam) return;
    const float dt = static_cast<float>(kv::Time::deltaTime());
    kv::Vec3 at = tgt->position();
    // Shifts the point looked at sideways, in the follow view alone. Using just the target's yaw
    // keeps the shift level when the train pitches or rolls.
    if (followAside != 0 && tgt == _tFreeHandView.get())
        at += kv::QuatFromEuler(kv::Vec3(0, tgt->eulerAngles().y, 0)) * kv::Vec3(followAside, 0, 0);
    const float wantedYaw = tgt->eulerAngles().y - rotationOffSet.y;
    const float wantedHeight = at.y + height;
    // At a damping of 3 and 60 frames a second this covers 5 percent of the gap, so a camera 40
    // degrees off turns 2 degrees in the first frame.
    const float yaw = LerpAngle(cam->eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float y = kv::Lerp(cam->position().y, wantedHeight, kv::Clamp01(heightDamping * dt));
    kv::Vec3 pos = at + kv::QuatFromEuler(kv::Vec3(0, yaw, 0)) * kv::Vec3(0, 0, -distance);
    // Replaces the height from the line above with the eased one, so climbs and dips are followed
    // at their own rate.
    pos.y = y;
    cam->setPosition(pos);
    // With both points in one place there is no direction to look in.
    if (glm::length(at - pos) > 1e-4f) cam->LookAt(at);
}

KV_REGISTER_COMPONENT(CameraSmoothFollowWithRotation) {
    using C = CameraSmoothFollowWithRotation;
    // These strings are the names the fields are known by outside the class, so odd spellings have
    // to stay as they are. The working state, such as felt_, feltTarget_ and wreckMark_, is not
    // registered.
    t.Field("target", &C::target);
    t.Field("_arrInitialViewList", &C::_arrInitialViewList);
    t.Field("_tDriverView", &C::_tDriverView);
    t.Field("_tFreeHandView", &C::_tFreeHandView);
    t.Field("_tBridgeView1", &C::_tBridgeView1);
    t.Field("_tTrainFullView", &C::_tTrainFullView);
    t.Field("_tLevelFailedView", &C::_tLevelFailedView);
    t.Field("distance", &C::distance);
    t.Field("height", &C::height);
    t.Field("followDistance", &C::followDistance);
    t.Field("followHeight", &C::followHeight);
    t.Field("followTurn", &C::followTurn);
    t.Field("followAside", &C::followAside);
    t.Field("rotationOffSet", &C::rotationOffSet);
    t.Field("rotationDamping", &C::rotationDamping);
    t.Field("heightDamping", &C::heightDamping);
    t.Field("XTouchSwipeLowerLimit", &C::XTouchSwipeLowerLimit);
    t.Field("XTouchSwipeHighrLimit", &C::XTouchSwipeHighrLimit);
    t.Field("YTouchSwipeLowerLimit", &C::YTouchSwipeLowerLimit);
    t.Field("YTouchSwipeHigherLimit", &C::YTouchSwipeHigherLimit);
    t.Field("cameraPositions", &C::cameraPositions);
    t.Field("totalInitalViews", &C::totalInitalViews);
    t.Field("_touchPhaseInScreen", &C::_touchPhaseInScreen);
    t.Field("_bIsTouch", &C::_bIsTouch);
    t.Field("_touchPosInScreen", &C::_touchPosInScreen);
    t.Field("mf_TimerForCameraChange", &C::mf_TimerForCameraChange);
    t.Field("mf_TargetTimerForCameraChange", &C::mf_TargetTimerForCameraChange);
    t.Field("_icurrentInitialCamera", &C::_icurrentInitialCamera);
    t.Field("_CameraIndex", &C::_CameraIndex);
    t.Field("textureCountDown", &C::textureCountDown);
    t.Field("count", &C::count);
    t.Field("isShowCountDown", &C::isShowCountDown);
    t.Field("isSingleTouch", &C::isSingleTouch);
    t.Field("mv_InitialPos", &C::mv_InitialPos);
    t.Field("xDiff", &C::xDiff);
    t.Field("yDiff", &C::yDiff);
    t.Field("xOffset", &C::xOffset);
    t.Field("yOffset", &C::yOffset);
    t.Field("mf_FreeHandResponse", &C::mf_FreeHandResponse);
    t.Field("_startTouchPoint", &C::_startTouchPoint);
    t.Field("_currentTouchPoint", &C::_currentTouchPoint);
    t.Field("limitOnDirection", &C::limitOnDirection);
    t.Method("SetTargetForCameraToFollow", &C::SetTargetForCameraToFollow);
    t.Method("SetCameraToStatic", &C::SetCameraToStatic);
    // OnStart and FlyBy pass this name and FindObjectsAtStartForPsotions to Invoke as strings, so
    // renaming one means changing both places.
    t.Method("RequestToHideCountDown", &C::RequestToHideCountDown);
    t.Method("RequestToDeductEntryFee", &C::RequestToDeductEntryFee);
    t.Method("FindObjectsAtStartForPsotions", &C::FindObjectsAtStartForPsotions);
    // The instance is static and would otherwise outlive the rig it points to.
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
