#pragma once
// The menu camera: flies in to the main page's viewpoint when the menu opens,
// then sits exactly on whichever anchor is chosen (main page or settings).

#include <vector>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenSettings.h"

namespace kovalane {

class MoveUIBase;

class MenuPageCamera : public kv::Component {
public:
    kv::Ref<kv::GameObject> _MenuposTransform;
    kv::Ref<kv::GameObject> _SettingsTransform;
    kv::Ref<kv::GameObject> _posTransform;
    float timer = 3.f;
    kv::Ease _easetype = kv::Ease::Linear;
    bool isStartMovement = false;
    kv::Ref<kv::Component> _scr;
    std::vector<kv::Ref<MoveUIBase>> _FadeAnimation;

    void ChangeCamera(int cameraID);
    void OnCameraMoveAnimationFinish();
    void FadeFromLoading();
    void FadeToLoading();

protected:
    void OnStart() override;
    void LateStep() override;
};

}  // namespace kovalane
