#pragma once
// Stretches a flat picture in an orthographic view so it fills the camera's
// view, once, at the end of its first frame (when the camera has its size).

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class SpriteScaleController : public kv::Component {
public:
    Stretch stretchDirection = Stretch::Both;
    kv::Ref<kv::Camera> _mCamera;
    float ratio = 1;
    kv::Vec2 offset{0, 0};
    // The picture: a flat mesh whose size (x by y) is the sprite in world units at scale 1.
    kv::Ref<kv::MeshRenderer> sprite;
    kv::Ref<kv::Transform> _thisTransform;

    /// The scale the picture gets on a screen of this size.
    kv::Vec3 ComputeScale(int screenWidth, int screenHeight) const;

protected:
    void OnStart() override;

private:
    kv::Routine ScaleAfterFirstFrame();
};

}  // namespace kovalane
