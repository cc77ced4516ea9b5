/*
 * Starts a ping-pong colour tween towards _ToColor when the component starts, reaching the colour
 * through a getter and setter so that one tween serves a mesh or an interface image.
 */
#include "game/track/StationPointAnimation.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace kovalane {

void StationPointAnimation::OnStart() {
    kv::Ref<kv::MeshRenderer> mesh = GetComponent<kv::MeshRenderer>();
    kv::Ref<kv::Image> image = GetComponent<kv::Image>();
    // The tween calls these after OnStart has returned, so they hold Refs by value and check them
    // on each call.
    kv::ColorAccess access{[mesh, image]() -> kv::Color {
                               if (kv::MeshRenderer* m = mesh.get()) return m->color;
                               if (kv::Image* i = image.get()) return i->color;
                               return kv::Color(1, 1, 1, 1);
                           },
                           [mesh, image](const kv::Color& c) {
                               // Both are written if present, though the getter prefers the mesh,
                               // so an image beside a mesh takes the mesh's colours.
                               if (kv::MeshRenderer* m = mesh.get()) m->color = c;
                               if (kv::Image* i = image.get()) i->color = c;
                           }};
    kv::Tween::ColorTo(
        &gameObject(), access, _ToColor,
        {.duration = _Time, .ease = kv::Ease::Linear, .loop = kv::LoopKind::PingPong});
}

KV_REGISTER_COMPONENT(StationPointAnimation) {
    t.Field("_ToColor", &StationPointAnimation::_ToColor);
    t.Field("_Time", &StationPointAnimation::_Time);
}

}  // namespace kovalane
