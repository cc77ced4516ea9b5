/*
 * Adds a track piece's lightmaps to the end of the scene's list and shifts its renderers' indices
 * to match. The renderer records are either already stored or, with FillData set, gathered first
 * from the Tiling components below this object. Everything happens once, at creation.
 */
#include "game/track/LightMapScript.h"

#include "engine/render/Lightmaps.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "game/track/Tiling.h"

namespace kovalane {

void LightMapScript::Gather() {
    // Cleared first so that gathering replaces stored records instead of duplicating them.
    J_renderer.clear();
    for (Tiling* tiling : gameObject().GetComponentsInChildren<Tiling>(true)) {
        RendererInfo info;
        info.renderer = tiling->GetComponent<kv::MeshRenderer>();
        info.lightmapIndex = tiling->LightMapIndexNumber;
        info.lightmapOffsetScale = tiling->LightMapOffset;
        J_renderer.push_back(info);
    }
    FillData = false;
}

void LightMapScript::OnCreate() {
    if (FillData) Gather();
    if (J_renderer.empty()) return;
    std::vector<kv::Color> lightmaps = kv::Lightmaps::Current();
    // The old size must be taken before the append, because it is the offset for the piece's own
    // indices: with 3 scene lightmaps, local index 1 becomes 4.
    const int before = static_cast<int>(lightmaps.size());
    lightmaps.insert(lightmaps.end(), J_Lightmap.begin(), J_Lightmap.end());
    for (const RendererInfo& info : J_renderer)
        if (kv::MeshRenderer* r = info.renderer.get()) {
            r->lightmapIndex = before + info.lightmapIndex;
            r->lightmapScaleOffset = info.lightmapOffsetScale;
        }
    kv::Lightmaps::Set(std::move(lightmaps));
}

KV_REGISTER_RECORD(RendererInfo) {
    t.Field("renderer", &RendererInfo::renderer);
    t.Field("lightmapIndex", &RendererInfo::lightmapIndex);
    t.Field("lightmapOffsetScale", &RendererInfo::lightmapOffsetScale);
}

KV_REGISTER_COMPONENT(LightMapScript) {
    t.Field("FillData", &LightMapScript::FillData);
    t.Field("J_renderer", &LightMapScript::J_renderer);
    t.Field("J_Lightmap", &LightMapScript::J_Lightmap);
}

}  // namespace kovalane
