#pragma once
// Builds a generated shape from its description. The one entry point the
// ShapeBuilder component and tests use; each kind lives in TrainShapes,
// SceneryShapes or (rails and poles) TrackShapes.

#include "engine/render/MeshData.h"
#include "engine/render/shapes/ShapeParams.h"

namespace kv {

class ShapeCatalog {
public:
    /// The mesh for `p`, in the shape's own space (origin at rail or ground
    /// level, Z forward). Lengths and sizes are clamped to sane ranges so a
    /// mistyped value cannot make millions of triangles.
    static MeshData Build(const ShapeParams& p);
};

}  // namespace kv
