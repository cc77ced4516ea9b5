#pragma once
// One frame as the renderer hands it to a backend: camera passes, each with
// its batches of instances already culled and sorted front to back, and the
// interface's triangles on top. Plain data; a backend only draws it.

#include <cstdint>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/internal/UiVeil.h"

namespace kv {

struct DrawInstance {
    Mat4 model{1.f};
    Vec4 color{1, 1, 1, 1};     // material colour times lightmap tint
    Vec4 uvOffset{0, 0, 0, 0};  // x, y: added to the texture coordinates (scrolling water)
    // The material's surface, glow, steady glow and fading by day (see MeshRenderer).
    Vec4 material{0, 0, 0, 0};
};

/// Instances of one mesh with one material, drawn with one call.
struct DrawBatch {
    MeshId mesh;
    TextureId texture;
    std::uint32_t firstInstance = 0;  // into RenderFrame::instances
    std::uint32_t instanceCount = 0;
    std::uint32_t indexCount = 0;  // of the mesh
    bool blend = false;            // a translucent mesh: blended, no depth written, drawn last
    bool surfaced = false;         // reads the surface textures (its mesh's or its materials')
};

struct CameraPass {
    Mat4 view{1.f};
    Mat4 projection{1.f};
    // The sky is always seen in perspective, so an orthographic camera still
    // shows a gradient behind its scene rather than a dot of it.
    Mat4 skyProjection{1.f};
    Vec3 position{0, 0, 0};
    CameraClear clear = CameraClear::Sky;
    Vec4 background{0, 0, 0, 1};
    // Air and light.
    Vec3 skyTop{0.36f, 0.58f, 0.90f};
    Vec3 skyHorizon{0.80f, 0.89f, 0.97f};
    bool fog = true;
    Vec3 fogColor{0.78f, 0.86f, 0.94f};
    float fogStart = 150;
    float fogEnd = 600;
    Vec3 toLight{0, 1, 0};     // unit vector towards the sun
    Vec3 lightColor{1, 1, 1};  // colour times intensity
    Vec3 ambient{0.4f, 0.4f, 0.4f};
    float darkness = 0;            // of the sky, 0 day .. 1 night: lamps and windows shine by it
    std::uint32_t firstBatch = 0;  // into RenderFrame::batches
    std::uint32_t batchCount = 0;
};

/// The interface's triangles in window pixels, origin bottom left.
struct UiVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};                     // into the font atlas; its white corner for plain shapes
    std::uint32_t rgba = 0xffffffffu;  // r in the lowest byte
};

/// A stretch of the interface's triangles drawn with one call. Plain shapes
/// never read the font atlas, so they are drawn without it: on a software
/// rasteriser the texture read is most of what an interface pixel costs.
struct UiRun {
    std::uint32_t firstVertex = 0;  // into RenderFrame::ui
    std::uint32_t vertexCount = 0;
    bool textured = false;  // reads the font atlas (letters); false: plain colour
};

struct RenderFrame {
    int width = 0;  // window pixels
    int height = 0;
    float renderScale = 1;  // the 3D part is drawn at this fraction and scaled up
    std::vector<CameraPass> passes;
    std::vector<DrawBatch> batches;
    std::vector<DrawInstance> instances;
    std::vector<UiVertex> ui;   // three per triangle, in drawing order
    std::vector<UiRun> uiRuns;  // cover `ui` in order; empty = draw it all textured
    const FontAtlas* font = nullptr;
    // A full-screen translucent rectangle taken out of the interface and
    // folded into the 3D picture under it (clear, sky and meshes alike).
    UiVeil veil;

    void Clear() {
        passes.clear();
        batches.clear();
        instances.clear();
        ui.clear();
        uiRuns.clear();
        veil = UiVeil{};
    }
};

}  // namespace kv
