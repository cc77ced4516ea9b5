#pragma once
// A small toolbox for writing low-poly meshes by hand in code: faces that
// orient themselves to the side they should face, boxes turned and placed
// anywhere, cylinders along any axis, and lofts of a cross-section through a
// row of rings (car bodies and their noses). Every builder in this folder
// writes through one of these, so winding and normals are right everywhere.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/Surfaces.h"

namespace kv {

/// One ring of a loft: the cross-section placed at `z`, scaled sideways by
/// `widthScale` and upwards (from the section's floor) by `heightScale`, then
/// raised by `lift`.
struct LoftRing {
    float z = 0;
    float widthScale = 1;
    float heightScale = 1;
    float lift = 0;
};

class ShapeKit {
public:
    explicit ShapeKit(MeshData& mesh) : m_(mesh) {}

    /// A flat quad a-b-c-d (a polygon in order round its edge); it is wound so
    /// that it faces `outward`.
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
              const Vec4& color);
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward,
                  const Vec4& color);
    /// A box of `size` centred at `centre`, turned by `yawDegrees` about Y, then by
    /// `pitchDegrees` about X (its own axes). `skipBottom` leaves out the face nobody sees.
    void Box(const Vec3& centre, const Vec3& size, const Vec4& color, float yawDegrees = 0,
             float pitchDegrees = 0, bool skipBottom = false);
    /// A box placed by a full transform (unit cube scaled by the transform).
    void Box(const Mat4& transform, const Vec4& color, bool skipBottom = false);
    /// A cylinder whose axis runs along X (wheels, axles), along Y (chimneys,
    /// poles, trunks) or along Z (boilers), centred at `centre`.
    void CylinderX(const Vec3& centre, float radius, float length, int sides, const Vec4& color);
    void CylinderY(const Vec3& centre, float radius, float height, int sides, const Vec4& color,
                   bool caps = true);
    void CylinderZ(const Vec3& centre, float radius, float length, int sides, const Vec4& color);
    /// An upright cone (tree crowns, roofs of turrets).
    void Cone(const Vec3& base, float radius, float height, int sides, const Vec4& color);
    /// Lofts an outline (x, y points going round clockwise seen from +Z, i.e. over
    /// the top from left to right and back under) through the rings. Edge i of
    /// the outline takes colour edgeColors[i]. `capFirst`/`capLast` close the ends.
    void Loft(const std::vector<Vec2>& outline, float floorY, const std::vector<LoftRing>& rings,
              const std::vector<Vec4>& edgeColors, bool capFirst, bool capLast);

    /// Where the next face starts: give it to Paint or Glow after building faces.
    std::size_t Mark() const { return m_.vertices.size(); }
    /// Everything built since `mark` is on this surface, at metre scale:
    ///     const auto walls = k.Mark(); k.Box(...); k.Paint(walls, Surface::Brick);
    void Paint(std::size_t mark, Surface surface, SurfaceFaces faces = SurfaceFaces::All) {
        PaintSurface(m_, mark, surface, faces);
    }
    /// Everything built since `mark` is a lamp or a window (glass by day, lit at night).
    void Glow(std::size_t mark, float glow = 1) { PaintGlow(m_, mark, glow); }

    MeshData& mesh() { return m_; }

private:
    MeshData& m_;
};

}  // namespace kv
