#pragma once
// Generators for what stands beside the line: platforms, station buildings,
// bridges, catenary poles, fences, trees and hills. Origins are at ground (or
// rail) level under the shape's centre, Z along the line.

#include "engine/render/MeshData.h"
#include "engine/render/shapes/ShapeParams.h"

namespace kv {

class SceneryShapes {
public:
    /// The platform edge faces +X; its top is `height` above the origin.
    static MeshData Platform(const ShapeParams& p);
    static MeshData StationBuilding(const ShapeParams& p);
    /// The deck top is at the origin; piers reach `height` below it.
    static MeshData Bridge(const ShapeParams& p);
    /// The mast stands at the origin; the arm reaches `width` towards +X at `height`.
    static MeshData CatenaryPole(const ShapeParams& p);
    static MeshData Fence(const ShapeParams& p);
    /// A soft contact shadow on the ground: a `width` by `length` core of
    /// bodyColor at its alpha, fading to nothing over `radius` round it.
    /// Nine large quads; translucent, so it darkens whatever ground is under it.
    static MeshData ContactShadow(const ShapeParams& p);
    /// count 0: a conifer, 1: a broadleaf tree.
    static MeshData Tree(const ShapeParams& p);
    static MeshData Hill(const ShapeParams& p);
};

}  // namespace kv
