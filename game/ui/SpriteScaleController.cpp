/*
 * Sets a picture's scale from the camera's orthographic size and the screen's shape. OnStart fills
 * in references left empty and starts a routine, which waits and then stores the result of
 * ComputeScale once, so a later change of screen size is not followed. ComputeScale itself changes
 * nothing and can be asked about any screen size.
 */
#include "game/ui/SpriteScaleController.h"

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Transform.h"

namespace kovalane {

void SpriteScaleController::OnStart() {
    if (!sprite) sprite = GetComponent<kv::MeshRenderer>();
    if (!_thisTransform) _thisTransform = &transform();
    kv::StartRoutine(*this, ScaleAfterFirstFrame());
}

kv::Routine SpriteScaleController::ScaleAfterFirstFrame() {
    co_await kv::WaitSeconds{0};
    kv::Transform* target = _thisTransform.get();
    // Looked up and tested after the wait, as the reference may be empty by then.
    if (!target) co_return;
    target->localScale = ComputeScale(kv::Screen::width(), kv::Screen::height());
}

kv::Vec3 SpriteScaleController::ComputeScale(int screenWidth, int screenHeight) const {
    const kv::Transform* target = _thisTransform.get();
    kv::Vec3 scale = target ? target->localScale : kv::Vec3(1, 1, 1);
    const kv::Camera* camera = _mCamera.get();
    const kv::MeshRenderer* picture = sprite.get();
    // Without a camera or picture, or with a size that cannot be divided by, the current scale is
    // returned unchanged.
    if (!camera || !picture || picture->size.x <= 0 || picture->size.y <= 0 || screenHeight <= 0)
        return scale;
    const float s = camera->orthographicSize * ratio;
    // With orthographicSize 10, ratio 1, no offset, a 4x2 picture and a 1600x800 screen, both x
    // and y come to 5. The offset is added to the scale factor, so it is not a distance.
    const float x = offset.x + s / static_cast<float>(screenHeight) *
                                   static_cast<float>(screenWidth) / picture->size.x;
    const float y = offset.y + s / picture->size.y;
    // Horizontal and Vertical keep the other axis as it was, and z is kept in each case.
    switch (stretchDirection) {
        case Stretch::Horizontal:
            scale.x = x;
            break;
        case Stretch::Vertical:
            scale.y = y;
            break;
        case Stretch::Both:
            scale.x = x;
            scale.y = y;
            break;
        case Stretch::SpriteObject:
            // Keeps the picture's proportions: the width-based factor for both.
            scale.x = x;
            scale.y = x;
            break;
    }
    return scale;
}

KV_REGISTER_COMPONENT(SpriteScaleController) {
    t.Field("stretchDirection", &SpriteScaleController::stretchDirection);
    t.Field("_mCamera", &SpriteScaleController::_mCamera);
    t.Field("ratio", &SpriteScaleController::ratio);
    t.Field("offset", &SpriteScaleController::offset);
    t.Field("sprite", &SpriteScaleController::sprite);
    t.Field("_thisTransform", &SpriteScaleController::_thisTransform);
}

}  // namespace kovalane
