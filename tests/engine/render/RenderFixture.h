#pragma once
// A small scene for renderer tests: a world made current, a camera at the
// origin looking along +Z, and helpers to place boxes.

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace kvtest {

class RenderFixture {
public:
    RenderFixture() {
        world.MakeCurrent();
        kv::GameObject* eye = world.CreateObject("Camera");
        camera = eye->AddComponent<kv::Camera>();
        camera->farClip = 500;
    }

    kv::MeshRenderer* Box(const kv::Vec3& at, const kv::Vec3& size = {1, 1, 1},
                          const kv::Vec4& color = {1, 1, 1, 1}, int layer = 0) {
        kv::GameObject* o = world.CreateObject("Box" + std::to_string(++count_));
        o->transform().localPosition = at;
        o->setLayer(layer);
        auto* r = o->AddComponent<kv::MeshRenderer>();
        r->size = size;
        r->color = color;
        return r;
    }

    kv::World world;
    kv::Camera* camera = nullptr;
    kv::Renderer renderer;

private:
    int count_ = 0;
};

}  // namespace kvtest
