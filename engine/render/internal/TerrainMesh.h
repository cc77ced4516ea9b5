#pragma once
// Draws the ground beside a line: a heightfield strip (TerrainShapes) laid
// along +Z from this object, described by a few numbers and a short list of
// features (a river valley, a mountain, a sea shore, a road's level band...).
// The strip is cut into chunks ("TerrainChunk_i", child objects with their
// own MeshRenderers) so the renderer culls what is behind the camera, and
// from `farDistance` on each chunk draws its coarse look, with rows three
// times as far apart.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Surfaces.h"
#include "engine/render/shapes/TerrainShapes.h"
#include "engine/scene/Component.h"

namespace kv {

class TerrainMesh : public Component {
public:
    float length = 300;
    float left = 200;
    float right = 200;
    float corridor = 4.5f;
    float bankRun = 1.5f;
    float flatLeft = 60;
    float flatRight = 60;
    float hills = 0;
    float seed = 0;
    float shiftFrom = 0;
    float shiftTo = 0;
    float shiftOffset = 0;
    std::vector<TerrainFeature> features;
    float rowSpacing = 15;
    float chunkLength = 120;  // rounded to whole rows
    float farDistance = 260;  // 0 = the fine mesh at every distance
    Vec4 grass{0.42f, 0.60f, 0.30f, 1};
    Vec4 grassHigh{0.55f, 0.66f, 0.36f, 1};
    Vec4 earth{0.50f, 0.42f, 0.31f, 1};
    Vec4 rock{0.46f, 0.44f, 0.41f, 1};
    Vec4 sand{0.80f, 0.74f, 0.55f, 1};
    Vec4 snow{0.94f, 0.95f, 0.97f, 1};
    // The texture over the vertex colours: grass, whose grain reads on earth and rock too.
    Surface surface = Surface::Grass;

    /// The description the meshes are built from (numbers that are not finite
    /// fall back to the defaults).
    TerrainParams Params() const;
    /// The ground's height under a point of this object's space, as the mesh has it.
    float GroundHeight(float x, float z) const;
    /// (Re)builds the chunks; reuses the child objects of an earlier build.
    void Build();
    int chunkCount() const { return chunks_; }
    long long triangleCount() const { return triangles_; }

protected:
    void OnCreate() override;

private:
    int chunks_ = 0;
    long long triangles_ = 0;
    // The grid GroundHeight asks, made again only when the description changes.
    mutable std::string gridKey_;
    mutable TerrainGrid grid_;
};

}  // namespace kv
