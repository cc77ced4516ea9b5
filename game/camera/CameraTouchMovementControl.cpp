/*
 * Runs a camera that either copies an anchor's pose or, in free-hand mode, orbits one under touch
 * control. OnChangeCameraButtonClick picks the anchor from the current mode, and Step applies it
 * each frame. In free-hand mode Step first calls ReadTouches, which turns fingers into drag
 * offsets and a pinch flag, then fades those offsets while applying them, so motion glides on
 * after release. The camera is the one on this same object, and the pose and zoom code tolerates
 * its absence.
 */
#include "game/camera/CameraTouchMovementControl.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace kovalane {
namespace {
kv::LazyInstance<CameraTouchMovementControl> g_instance;

// Only the horizontal position counts, and the limits themselves are outside.
bool InBand(const CameraTouchMovementControl& c, float x) {
    return x > c.touchLeftLimit && x < c.touchRightLimit;
}
}  // namespace

CameraTouchMovementControl* CameraTouchMovementControl::Instance() {
    return g_instance.Get();
}

kv::Camera* CameraTouchMovementControl::TheCamera() const {
    return GetComponent<kv::Camera>();
}

void CameraTouchMovementControl::OnStart() {
    g_instance.Set(this);
    if (kv::Camera* cam = TheCamera()) fieldOfView = cam->fieldOfView;
    eulerAngle = transform().eulerAngles();
    // Leaves the middle half of the screen for gestures. The division is on integers: a width of
    // 1921 gives 480 and 1441.
    const int w = kv::Screen::width();
    touchLeftLimit = static_cast<float>(w / 4);
    touchRightLimit = static_cast<float>(w - w / 4);
    target = _tFreeHandPos.get();
}

// Reads the mode but does not set it, so the caller must change eCAMERAMODE first. Modes without a
// case keep the current target.
void CameraTouchMovementControl::OnChangeCameraButtonClick() {
    switch (eCAMERAMODE) {
        case CAMERA_MODE::DriverView:
            target = _tDriverView.get();
            break;
        case CAMERA_MODE::StationView:
            target = _tStationView.get();
            break;
        case CAMERA_MODE::FreeHand:
            target = _tFreeHandPos.get();
            if (kv::Transform* t = target.get()) {
                transform().setPosition(t->position());
                transform().setRotation(t->rotation());
            }
            if (kv::Camera* cam = TheCamera()) cam->fieldOfView = 60;
            break;
        default:
            break;  // the other views are the gameplay rig's
    }
}

// A drag must begin inside the band and ends as soon as the finger leaves it; coming back does not
// restart it. Two fingers count as a pinch only while both are inside. No fingers, or three and
// more, cancel both gestures.
void CameraTouchMovementControl::ReadTouches() {
    const std::vector<kv::Touch>& touches = kv::Input::touches();
    if (touches.size() == 1) {
        const kv::Touch& t = touches[0];
        if (!InBand(*this, t.position.x)) {
            isSingleTouchEnabled = false;
        } else if (t.phase == kv::TouchPhase::Began) {
            initialPos = kv::Vec3(kv::Input::pointerPosition(), 0);
            isSingleTouchEnabled = true;
        } else if (t.phase == kv::TouchPhase::Ended || t.phase == kv::TouchPhase::Cancelled) {
            isSingleTouchEnabled = false;
        } else if (isSingleTouchEnabled) {
            const kv::Vec2 p = kv::Input::pointerPosition();
            xDiff = p.x - initialPos.x;
            yDiff = p.y - initialPos.y;
            // Moves the reference point along, so each difference covers one frame. Offsets are
            // replaced rather than added up, and a tiny movement leaves the old one to fade.
            initialPos = kv::Vec3(p, 0);
            if (std::fabs(xDiff) > 0.01f) xOffset = xDiff * response;
            if (std::fabs(yDiff) > 0.01f) yOffset = yDiff * response;
        }
        isMultiTouchEnabled = false;
    } else if (touches.size() == 2) {
        isSingleTouchEnabled = false;
        isMultiTouchEnabled =
            InBand(*this, touches[0].position.x) && InBand(*this, touches[1].position.x);
    } else {
        isSingleTouchEnabled = false;
        isMultiTouchEnabled = false;
    }
}

void CameraTouchMovementControl::Step() {
    kv::Camera* cam = TheCamera();
    // Fixed views take the anchor's pose as it is and skip touch handling altogether.
    if (eCAMERAMODE != CAMERA_MODE::FreeHand) {
        if (kv::Transform* t = target.get()) {
            transform().setPosition(t->position());
            transform().setRotation(t->rotation());
        }
        if (cam) cam->fieldOfView = 60;
        return;
    }
    ReadTouches();

    // Orbit, gliding on after the finger lifts.
    xOffset *= 0.95f;
    yOffset *= 0.9f;
    const kv::Vec3 angles = transform().eulerAngles();
    // Euler angles may come back as 0 to 360, so a slight tilt of -10 reads as 350. Without this
    // step the clamp would take it for a steep angle and throw the view to yMaxLimit.
    float pitch = angles.x > 180.f ? angles.x - 360.f : angles.x;
    pitch = std::clamp(pitch - yOffset, yMinLimit, yMaxLimit);
    const float yaw = angles.y + xOffset;
    eulerAngle = kv::Vec3(pitch, yaw, angles.z);
    transform().setEulerAngles(eulerAngle);
    // Uses the rotation set just above, so the order matters: turn, step back by `distance` from
    // the anchor, then look at the driver anchor. That last turn is also the rotation the next
    // frame starts from.
    if (kv::Transform* t = target.get())
        transform().setPosition(t->position() + transform().rotation() * kv::Vec3(0, 0, -distance));
    if (kv::Transform* look = _tDriverView.get()) transform().LookAt(look->position());

    // Pinch to zoom: fingers moving apart narrow the view.
    const std::vector<kv::Touch>& touches = kv::Input::touches();
    if (isMultiTouchEnabled && touches.size() == 2) {
        // Subtracting the frame's movement gives each finger's previous position. Fingers going
        // from 200 to 240 pixels apart give d = -40, which with a positive zoomResponse makes the
        // field of view smaller.
        const kv::Vec2 before0 = touches[0].position - touches[0].deltaPosition;
        const kv::Vec2 before1 = touches[1].position - touches[1].deltaPosition;
        const float was = glm::length(before0 - before1);
        const float now = glm::length(touches[0].position - touches[1].position);
        const float d = was - now;
        if (std::fabs(d) > 0.001f) diffInMag = d * zoomResponse;
    }
    diffInMag *= 0.9f;
    // The running value lives in the component and is clamped there, so zooming past a limit does
    // not build up a surplus to undo.
    fieldOfView = std::clamp(fieldOfView + diffInMag, zoomMinimum, zoomMaximum);
    if (cam) cam->fieldOfView = fieldOfView;

    // Desktop players walk the orbit centre with W and S.
    if (kv::Transform* t = target.get()) {
        // Shifts the anchor object itself by 0.1 along world z each frame, whichever way the
        // camera faces; the camera follows on the next Step. W wins when both keys are held.
        if (kv::Input::GetKey(kv::Key::W))
            t->setPosition(t->position() + kv::Vec3(0, 0, 0.1f));
        else if (kv::Input::GetKey(kv::Key::S))
            t->setPosition(t->position() - kv::Vec3(0, 0, 0.1f));
    }
}

// Registers the tuning values and the running gesture state by name, along with the button
// handler.
KV_REGISTER_COMPONENT(CameraTouchMovementControl) {
    t.Field("eCAMERAMODE", &CameraTouchMovementControl::eCAMERAMODE);
    t.Field("_tFreeHandPos", &CameraTouchMovementControl::_tFreeHandPos);
    t.Field("_tDriverView", &CameraTouchMovementControl::_tDriverView);
    t.Field("_tStationView", &CameraTouchMovementControl::_tStationView);
    t.Field("target", &CameraTouchMovementControl::target);
    t.Field("isSingleTouchEnabled", &CameraTouchMovementControl::isSingleTouchEnabled);
    t.Field("isMultiTouchEnabled", &CameraTouchMovementControl::isMultiTouchEnabled);
    t.Field("initialPos", &CameraTouchMovementControl::initialPos);
    t.Field("xDiff", &CameraTouchMovementControl::xDiff);
    t.Field("yDiff", &CameraTouchMovementControl::yDiff);
    t.Field("xOffset", &CameraTouchMovementControl::xOffset);
    t.Field("yOffset", &CameraTouchMovementControl::yOffset);
    t.Field("eulerAngle", &CameraTouchMovementControl::eulerAngle);
    t.Field("response", &CameraTouchMovementControl::response);
    t.Field("yMinLimit", &CameraTouchMovementControl::yMinLimit);
    t.Field("yMaxLimit", &CameraTouchMovementControl::yMaxLimit);
    t.Field("fieldOfView", &CameraTouchMovementControl::fieldOfView);
    t.Field("zoomMinimum", &CameraTouchMovementControl::zoomMinimum);
    t.Field("zoomMaximum", &CameraTouchMovementControl::zoomMaximum);
    t.Field("zoomResponse", &CameraTouchMovementControl::zoomResponse);
    t.Field("diffInMag", &CameraTouchMovementControl::diffInMag);
    t.Field("distance", &CameraTouchMovementControl::distance);
    t.Field("touchLeftLimit", &CameraTouchMovementControl::touchLeftLimit);
    t.Field("touchRightLimit", &CameraTouchMovementControl::touchRightLimit);
    t.Method("OnChangeCameraButtonClick", &CameraTouchMovementControl::OnChangeCameraButtonClick);
}

}  // namespace kovalane
