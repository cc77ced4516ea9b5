// The menu camera's fly-in.
//
// What it is for: a short camera move over the station when the menu opens,
// ending on the main page's viewpoint.
// The one decision: once the fly-in ends the camera copies its anchor every
// frame, so switching anchors later is a cut, not another flight.
// What it never does: move while flying in other than by its two tweens.

#include "game/frontend/MenuPageCamera.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ui/MoveUIBase.h"

namespace kovalane {

namespace {
// Scenery layers whose far detail is not worth drawing behind the menu.
constexpr int kFarLayers[] = {8, 9, 10, 11};
constexpr float kFarLayerCull = 200.f;
}  // namespace

void MenuPageCamera::OnStart() {
    if (kv::Camera* cam = gameObject().GetComponent<kv::Camera>()) {
        cam->layerCullDistances.fill(0.f);
        for (int layer : kFarLayers)
            cam->layerCullDistances[static_cast<size_t>(layer)] = kFarLayerCull;
    }
    FadeFromLoading();
    _posTransform = _MenuposTransform.get();
    if (kv::GameObject* anchor = _posTransform.get()) {
        const kv::TweenSettings s{.duration = timer, .ease = _easetype};
        kv::Tween::MoveTo(&gameObject(), anchor->transform().position(), s);
        kv::Tween::RotateTo(&gameObject(), anchor->transform().eulerAngles(), s);
    }
    timer += 0.5f;
    Invoke("OnCameraMoveAnimationFinish", timer);
}

void MenuPageCamera::OnCameraMoveAnimationFinish() {
    isStartMovement = true;
    if (kv::Component* c = _scr.get()) {
        // A reference written as a plain object path lands on the object's
        // Transform: then the object's behaviours are what is meant.
        if (dynamic_cast<kv::Transform*>(c)) {
            for (const auto& other : c->gameObject().components())
                if (!dynamic_cast<kv::Transform*>(other.get())) other->setEnabled(true);
        } else {
            c->setEnabled(true);
        }
    }
    kv::Log::Info("setToMenuPage");
}

void MenuPageCamera::LateStep() {
    if (!isStartMovement) return;
    kv::GameObject* anchor = _posTransform.get();
    if (!anchor) return;
    transform().setPosition(anchor->transform().position());
    transform().setRotation(anchor->transform().rotation());
}

void MenuPageCamera::ChangeCamera(int cameraID) {
    if (cameraID == 0)
        _posTransform = _MenuposTransform.get();
    else if (cameraID == 1)
        _posTransform = _SettingsTransform.get();
}

void MenuPageCamera::FadeFromLoading() {
    for (const kv::Ref<MoveUIBase>& m : _FadeAnimation)
        if (MoveUIBase* e = m.get()) e->CallStart();
}

void MenuPageCamera::FadeToLoading() {
    for (const kv::Ref<MoveUIBase>& m : _FadeAnimation)
        if (MoveUIBase* e = m.get()) e->Reverse();
}

KV_REGISTER_COMPONENT(MenuPageCamera) {
    t.Field("_MenuposTransform", &MenuPageCamera::_MenuposTransform);
    t.Field("_SettingsTransform", &MenuPageCamera::_SettingsTransform);
    t.Field("_posTransform", &MenuPageCamera::_posTransform);
    t.Field("timer", &MenuPageCamera::timer);
    t.Field("_easetype", &MenuPageCamera::_easetype);
    t.Field("isStartMovement", &MenuPageCamera::isStartMovement);
    t.Field("_scr", &MenuPageCamera::_scr);
    t.Field("_FadeAnimation", &MenuPageCamera::_FadeAnimation);
    t.Method("ChangeCamera", &MenuPageCamera::ChangeCamera);
    t.Method("OnCameraMoveAnimationFinish", &MenuPageCamera::OnCameraMoveAnimationFinish);
    t.Method("FadeFromLoading", &MenuPageCamera::FadeFromLoading);
    t.Method("FadeToLoading", &MenuPageCamera::FadeToLoading);
}

}  // namespace kovalane
