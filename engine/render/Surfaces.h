#pragma once
// The surfaces the world is made of (grass, ballast, brick, roof tiles...):
// small pictures made in code from fixed noise, drawn over the lit colour of
// a face so that near ground and walls show grain, stones, courses and rows.
//
// A face says which surface it is by its vertices (`MeshVertex::surface`,
// set with PaintSurface) or by its material (`MeshRenderer::surface`, for a
// whole box or plane), and its texture coordinates are metres along the
// face (SurfaceUv); the renderer scales them by each surface's tile size, so
// one mesh can carry several surfaces and they all meet at the same scale.
// Every surface lives in one layer of one texture array, so they cost no
// extra batches. A texel of 128 means "the material's colour": the pictures
// brighten and darken around it, and a distant face, seen through the
// smallest mips, keeps the colour its material gives.
//
// The same vertices carry a glow (`MeshVertex::glow`, set with PaintGlow):
// lamps and windows that look like glass by day and shine their own colour,
// unlit and through the fog, as the sky darkens (SkyDarkness).

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/TextureLibrary.h"

namespace kv {

KV_ENUM(Surface, None = 0,  // the material's plain colour
        Grass = 1, Ballast = 2,
        Crops = 3,  // rows along u (the line's direction on a flat face)
        Brick = 4,
        Render = 5,     // plastered walls
        RoofTiles = 6,  // courses along u (the ridge)
        Asphalt = 7, Paving = 8,
        Wood = 9,  // planks along u
        Concrete = 10);

class SurfaceTextures {
public:
    static constexpr int kCount = 11;  // layers, None included
    static constexpr int kSize = 128;  // texels a side of every layer

    /// Metres one copy of the surface's picture covers along each side.
    static float TileMetres(Surface s);
    /// The surface's picture, kSize a side: the same pixels on every machine and in every run.
    static TextureData Make(Surface s);
    /// Level 0 (the picture itself) first, then each level half the last by 2x2 averages,
    /// down to 1x1. Empty for a picture that is not square with a power-of-two side.
    static std::vector<TextureData> MipChain(const TextureData& level0);
};

/// Texture coordinates in metres for a point on a face with this normal: on a
/// face within 45 degrees of flat, (z, x) of the point, so ground, fields and
/// ballast run on without a seam across their triangles; on steeper faces u
/// runs along the face's level line and v is the height, so brick and roof
/// courses lie level.
Vec2 SurfaceUv(const Vec3& position, const Vec3& normal);

/// Which faces a paint reaches: all, those within 45 degrees of facing up
/// (a platform's top, a roof box's slopes), or the others (its walls).
enum class SurfaceFaces { All, Tops, Sides };

/// Makes the vertices from `firstVertex` on the given surface, their
/// coordinates from where they stand (SurfaceUv). Call it after building
/// the faces in place: "everything since this mark is brick".
void PaintSurface(MeshData& mesh, std::size_t firstVertex, Surface surface,
                  SurfaceFaces faces = SurfaceFaces::All);

/// Makes the vertices from `firstVertex` on glow: 0 a plain face, 1 a lamp or
/// a window that shines its colour at night (and looks like glass by day).
void PaintGlow(MeshData& mesh, std::size_t firstVertex, float glow = 1);

/// How dark the sky is, 0 (day) to 1 (night), from its top colour: what
/// switches on the lamps and windows. Dusk skies come out in between.
float SkyDarkness(const Vec3& skyTop);

/// What the shaders do with a glow, on the CPU, for tests and for anything
/// that must agree with them: how much of the face shows its own colour
/// unlit, from the vertex's glow, the material's night glow and steady glow
/// and the sky's darkness.
float GlowAmount(float vertexGlow, float nightGlow, float steadyGlow, float darkness);

}  // namespace kv
