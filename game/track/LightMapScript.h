#pragma once
// Baked light for a track piece made at run time: the piece carries its own
// lightmaps and, per renderer, which of them it uses. When the piece is
// created its lightmaps are appended to the scene's, and its renderers are
// pointed at them, so pieces laid one after another never share an index.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

struct RendererInfo {
    kv::Ref<kv::MeshRenderer> renderer;
    int lightmapIndex = 0;
    kv::Vec4 lightmapOffsetScale{1, 1, 0, 0};
};

class LightMapScript : public kv::Component {
public:
    bool FillData = false;  // gather the piece's Tiling records (authoring)
    std::vector<RendererInfo> J_renderer;
    std::vector<kv::Color> J_Lightmap;  // the piece's lightmaps, here as tints

protected:
    void OnCreate() override;

private:
    void Gather();
};

}  // namespace kovalane
