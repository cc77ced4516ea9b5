#pragma once
// A texture that scrolls: water, clouds and the like.

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class UVMapping : public kv::Component {
public:
    kv::Ref<kv::MeshRenderer> _Material;  // the renderer whose material scrolls; empty = our own
    float mf_XSpeed = 0;
    float mf_YSpeed = 0;
    bool mb_IsXMovement = false;
    bool mb_IsYMovement = false;
    kv::Vec2 Val{0, 0};

protected:
    void OnStart() override;
    void Step() override;
};

}  // namespace kovalane
