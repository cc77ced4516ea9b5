#pragma once
// A mesh as the renderer receives it: indexed triangles with a position,
// normal, colour, texture coordinate, surface and glow per vertex. Everything visible in the
// game is generated into one of these from a compact description (boxes,
// cylinders, planes here; rails, sleepers and platforms by their builders).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace kv {

struct MeshVertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec4 color{1, 1, 1, 1};
    Vec2 uv{0, 0};      // metres along the face on a surface (see Surfaces.h)
    float surface = 0;  // a Surface (its layer of the surface texture); 0 = the plain colour
    float glow = 0;     // 1: a lamp or a window, glass by day and shining at night
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    // Bounding sphere in the mesh's own space, for culling. Filled by ComputeBounds().
    Vec3 boundsCenter{0, 0, 0};
    float boundsRadius = 0;
    // Blended over what is drawn already, by its vertices' alpha, after every
    // opaque mesh and without writing depth: soft contact shadows.
    bool translucent = false;
    // Some of its faces are on a surface (PaintSurface): drawn with the surface textures.
    bool surfaced = false;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// Appends another mesh moved by `transform` (normals turned with it).
    void Append(const MeshData& other, const Mat4& transform = Mat4(1.f));
    /// Appends a quad a-b-c-d (counter-clockwise seen from the side the normal points to).
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal,
                 const Vec4& color = Vec4(1));
    /// Sets every vertex colour.
    void SetColor(const Vec4& color);
    void ComputeBounds();
    /// Indices in range, a multiple of three, finite positions: what a builder must give.
    bool IsValid() const;
};

/// A box centred on the origin.
MeshData MakeBox(const Vec3& size, const Vec4& color = Vec4(1));
/// An upright cylinder (along Y) centred on the origin, with caps.
MeshData MakeCylinder(float radius, float height, int segments, const Vec4& color = Vec4(1));
/// A flat plane in XZ facing +Y, centred on the origin, split into segments x segments cells.
MeshData MakePlane(const Vec2& size, int segments, const Vec4& color = Vec4(1));

}  // namespace kv
