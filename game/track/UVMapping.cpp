/*
 * Scrolls a renderer's texture by adding speed times frame time to an offset held in Val, which
 * start-up seeds from the renderer so that scrolling continues from its current offset.
 */
#include "game/track/UVMapping.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

namespace kovalane {

void UVMapping::OnStart() {
    if (!_Material) _Material = GetComponent<kv::MeshRenderer>();
    if (kv::MeshRenderer* m = _Material.get()) Val = m->textureOffset;
}

void UVMapping::Step() {
    const float dt = static_cast<float>(kv::Time::deltaTime());
    if (mb_IsXMovement) Val.x += mf_XSpeed * dt;
    if (mb_IsYMovement) Val.y += mf_YSpeed * dt;
    // With both axes off the renderer is not written, so an offset set elsewhere stays until an
    // axis is switched on.
    if (!mb_IsXMovement && !mb_IsYMovement) return;
    if (kv::MeshRenderer* m = _Material.get()) m->textureOffset = Val;
}

KV_REGISTER_COMPONENT(UVMapping) {
    t.Field("_Material", &UVMapping::_Material);
    t.Field("mf_XSpeed", &UVMapping::mf_XSpeed);
    t.Field("mf_YSpeed", &UVMapping::mf_YSpeed);
    t.Field("mb_IsXMovement", &UVMapping::mb_IsXMovement);
    t.Field("mb_IsYMovement", &UVMapping::mb_IsYMovement);
    t.Field("Val", &UVMapping::Val);
}

}  // namespace kovalane
