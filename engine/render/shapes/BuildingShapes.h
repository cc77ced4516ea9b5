#pragma once
// Generators for the life beside the line: houses of several kinds, a church,
// flats for the towns, the railway's own small buildings, platform furniture,
// people, clumps of forest and hedges. Origins are at ground level under the
// shape's centre; a building's front (door, name side) faces +X and its
// frontage runs along Z, so a scene turns it to face the road or the line.
// Every face carries metre-scale texture coordinates (one unit a metre on the
// face's own plane), so a generated surface tiles at the same scale on all.

#include "engine/render/MeshData.h"
#include "engine/render/shapes/ShapeParams.h"

namespace kv {
class ShapeKit;
}

namespace kv {

class BuildingShapes {
public:
    /// A cottage (count 1) or a two-storey farmhouse (count 2): walls, pitched
    /// roof, chimney, door and windows. `width` deep, `length` of frontage,
    /// `height` to the eaves.
    static MeshData Cottage(const ShapeParams& p);
    /// A terraced row of `count` houses under one roof, each front its own
    /// colour (a shade picked by `seed` from bodyColor).
    static MeshData Terrace(const ShapeParams& p);
    /// A barn: low walls, a tall roof, a wide door.
    static MeshData Barn(const ShapeParams& p);
    /// A block of flats: `count` floors of windows under a flat roof.
    static MeshData Flats(const ShapeParams& p);
    /// A church: nave with its roof, a tower at the -Z end with a spire.
    static MeshData Church(const ShapeParams& p);
    /// The signal box of a station: brick base, glazed cabin, hipped roof, steps.
    static MeshData SignalBox(const ShapeParams& p);
    /// A lineside relay cabinet on its plinth.
    static MeshData RelayCabinet(const ShapeParams& p);
    /// A platform shelter open to +X: back and side walls, roof, bench inside.
    static MeshData Shelter(const ShapeParams& p);
    /// A bench with legs, seat and back; the sitter faces +X.
    static MeshData Bench(const ShapeParams& p);
    /// A person 1.75 m tall (scaled by `height` / 1.75) facing +Z: legs in
    /// accentColor, coat in bodyColor, head in stripeColor. About two dozen
    /// triangles.
    static MeshData Person(const ShapeParams& p);
    /// A clump of `count` trees within `radius` (about thirty triangles a
    /// tree): conifers in stripeColor and broadleaves in bodyColor
    /// mixed by `detail` (0 all conifers, 1 all broadleaves, 2 both), heights
    /// around `height`, placed by `seed`.
    static MeshData TreeClump(const ShapeParams& p);
    /// A hedge `length` long along Z, `height` tall, with an uneven top.
    static MeshData Hedge(const ShapeParams& p);
};

/// A round crown of leaves from `foot` up `height`: two rings of `sides`
/// points about `radius` wide, capped above and below, varied by `seed` and
/// `salt`, so a tree reads as a ball of leaves and not as a diamond.
void LeafCrown(ShapeKit& k, const Vec3& foot, float height, float radius, int sides,
               const Vec4& color, float seed, int salt);

/// Gives every vertex from `first` on texture coordinates in metres, taken on
/// the plane its face lies in (top faces by x and z, sides by their run along
/// the ground and height).
void MetreUVs(MeshData& m, std::size_t first = 0);

}  // namespace kv
