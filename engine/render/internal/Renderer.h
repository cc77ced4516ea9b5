#pragma once
// The renderer: each frame it gathers the world's cameras, light, sky and
// mesh renderers, culls and batches them, adds the interface's draw list on
// top and hands the result to its backend (OpenGL, or null for tests).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Forward.h"
#include "engine/render/internal/RenderBackend.h"
#include "engine/render/internal/RenderFrame.h"

namespace kv {

struct RenderStats {
    int cameras = 0;
    int visibleObjects = 0;  // summed over cameras
    int culledObjects =
        0;  // outside the view, beyond their layer's or their own far distance, or lost in the fog
    int fogCulledObjects =
        0;  // of those, below the horizon past the fog's end, in a fog the horizon's colour
    int batches = 0;
    int drawCalls = 0;        // as the backend made them
    long long triangles = 0;  // 3D triangles submitted, every instance counted
    int uiTriangles = 0;
};

class Renderer {
public:
    /// A renderer drawing through `backend`; nullptr gives the null backend.
    explicit Renderer(std::unique_ptr<RenderBackend> backend = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Loads the interface font; without one, texts are skipped. The error names the path.
    bool LoadFont(const std::filesystem::path& path, std::string* error);
    const FontAtlas* font() const { return font_.get(); }

    /// Fraction of the window the 3D scene is drawn at, kept within 0.5..1.0.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }

    /// Builds the frame (cull, sort, batch, interface) without drawing it.
    void Prepare(World& world, int width, int height, const UiDrawList* ui);
    /// Draws the prepared frame through the backend.
    void Submit();
    /// Prepare, then Submit.
    void Render(World& world, int width, int height, const UiDrawList* ui = nullptr);

    const RenderFrame& frame() const { return frame_; }
    const RenderStats& stats() const { return stats_; }
    RenderBackend& backend() { return *backend_; }

private:
    struct Gathered;
    // The phases of Prepare, in order.
    void CollectComponents(World& world);
    CameraPass SceneAir() const;
    void GatherDrawables();
    void CullAndBatch(const Camera& cam, const CameraPass& air, float aspect);
    void AppendParticles(const Camera& cam, CameraPass& pass);
    void AddInterface(const UiDrawList* ui, int width, int height);

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<Gathered> scratch_;  // reused every frame: no per-frame allocations
    RenderFrame frame_;
    RenderStats stats_;
    float renderScale_ = 1;
};

}  // namespace kv
