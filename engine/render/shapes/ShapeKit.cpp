// Shape kit: the one place that knows the mesh winding.
//
// Faces are given as polygons in edge order and turned to face the side the
// caller names, so builders describe shapes by where they are, never by
// counting which way round a quad goes. Cylinders are the library's upright
// cylinder turned into place. Lofts take one outline and a row of rings,
// which is all a car body, a pointed nose or a boiler needs.
// It never adds vertices a low-poly shape does not show: no bevels, no
// smoothing beyond what each caller asks for.

#include "engine/render/shapes/ShapeKit.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// The library's convention: seen from outside, the outward normal is
// -(b - a) x (c - a) in this left-handed frame.
Vec3 FacingOf(const Vec3& a, const Vec3& b, const Vec3& c) {
    return -glm::cross(b - a, c - a);
}

}  // namespace

void ShapeKit::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
                    const Vec4& color) {
    Vec3 n = outward;
    const float len = glm::length(n);
    n = len > 0 ? n / len : Vec3(0, 1, 0);
    if (glm::dot(FacingOf(a, b, c), n) >= 0)
        m_.AddQuad(a, b, c, d, n, color);
    else
        m_.AddQuad(d, c, b, a, n, color);
}

void ShapeKit::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward,
                        const Vec4& color) {
    Vec3 n = outward;
    const float len = glm::length(n);
    n = len > 0 ? n / len : Vec3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(m_.vertices.size());
    const bool keep = glm::dot(FacingOf(a, b, c), n) >= 0;
    m_.vertices.push_back({a, n, color, {0, 0}});
    m_.vertices.push_back({keep ? b : c, n, color, {1, 0}});
    m_.vertices.push_back({keep ? c : b, n, color, {1, 1}});
    m_.indices.insert(m_.indices.end(), {base, base + 1, base + 2});
}

void ShapeKit::Box(const Vec3& centre, const Vec3& size, const Vec4& color, float yawDegrees,
                   float pitchDegrees, bool skipBottom) {
    Mat4 t = glm::translate(Mat4(1.f), centre);
    if (yawDegrees != 0) t = glm::rotate(t, glm::radians(yawDegrees), Vec3(0, 1, 0));
    if (pitchDegrees != 0) t = glm::rotate(t, glm::radians(pitchDegrees), Vec3(1, 0, 0));
    Box(glm::scale(t, size), color, skipBottom);
}

void ShapeKit::Box(const Mat4& transform, const Vec4& color, bool skipBottom) {
    MeshData box = MakeBox(Vec3(1), color);
    if (skipBottom) {
        // The bottom face is the last quad MakeBox writes.
        box.vertices.resize(box.vertices.size() - 4);
        box.indices.resize(box.indices.size() - 6);
    }
    m_.Append(box, transform);
}

void ShapeKit::CylinderX(const Vec3& centre, float radius, float length, int sides,
                         const Vec4& color) {
    const Mat4 t =
        glm::rotate(glm::translate(Mat4(1.f), centre), glm::radians(90.f), Vec3(0, 0, 1));
    m_.Append(MakeCylinder(radius, length, sides, color), t);
}

void ShapeKit::CylinderY(const Vec3& centre, float radius, float height, int sides,
                         const Vec4& color, bool caps) {
    MeshData c = MakeCylinder(radius, height, sides, color);
    if (!caps) {
        // The side comes first: two vertices and six indices per column.
        const int s = std::clamp(sides, 3, 256);
        c.vertices.resize(std::size_t(s + 1) * 2);
        c.indices.resize(std::size_t(s) * 6);
    }
    m_.Append(c, glm::translate(Mat4(1.f), centre));
}

void ShapeKit::CylinderZ(const Vec3& centre, float radius, float length, int sides,
                         const Vec4& color) {
    const Mat4 t =
        glm::rotate(glm::translate(Mat4(1.f), centre), glm::radians(90.f), Vec3(1, 0, 0));
    m_.Append(MakeCylinder(radius, length, sides, color), t);
}

void ShapeKit::Cone(const Vec3& base, float radius, float height, int sides, const Vec4& color) {
    sides = std::clamp(sides, 3, 64);
    const Vec3 tip = base + Vec3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.f * glm::pi<float>() * float(i) / float(sides);
        const float a1 = 2.f * glm::pi<float>() * float(i + 1) / float(sides);
        const Vec3 p0 = base + Vec3(std::sin(a0), 0, std::cos(a0)) * radius;
        const Vec3 p1 = base + Vec3(std::sin(a1), 0, std::cos(a1)) * radius;
        const Vec3 mid = (p0 + p1) * 0.5f - base;
        Triangle(p0, p1, tip, Vec3(mid.x, radius * radius / std::max(height, 0.01f), mid.z), color);
    }
}

void ShapeKit::Loft(const std::vector<Vec2>& outline, float floorY,
                    const std::vector<LoftRing>& rings, const std::vector<Vec4>& edgeColors,
                    bool capFirst, bool capLast) {
    if (outline.size() < 3 || rings.empty()) return;
    const std::size_t n = outline.size();
    auto place = [&](const Vec2& p, const LoftRing& r) {
        return Vec3(p.x * r.widthScale, floorY + (p.y - floorY) * r.heightScale + r.lift, r.z);
    };
    Vec2 middle(0);
    for (const Vec2& p : outline) middle += p;
    middle /= float(n);
    auto colorOf = [&](std::size_t edge) {
        return edgeColors.empty() ? Vec4(1) : edgeColors[std::min(edge, edgeColors.size() - 1)];
    };
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const LoftRing& r0 = rings[r];
        const LoftRing& r1 = rings[r + 1];
        const Vec3 c0 = place(middle, r0), c1 = place(middle, r1);
        for (std::size_t e = 0; e < n; ++e) {
            const Vec2& p = outline[e];
            const Vec2& q = outline[(e + 1) % n];
            const Vec3 a = place(p, r0), b = place(q, r0), c = place(q, r1), d = place(p, r1);
            // Outward: away from the loft's centre line at this edge.
            const Vec3 out = (a + b + c + d) * 0.25f - (c0 + c1) * 0.5f;
            const Vec3 edge = b - a;
            const Vec3 along = d - a;
            Vec3 normal = glm::cross(edge, along);
            if (glm::dot(normal, out) < 0) normal = -normal;
            if (glm::length(b - a) < 1e-5f && glm::length(c - d) < 1e-5f) continue;
            if (glm::length(c - b) < 1e-5f)
                Triangle(a, b, d, normal, colorOf(e));
            else if (glm::length(d - a) < 1e-5f)
                Triangle(a, b, c, normal, colorOf(e));
            else
                Quad(a, b, c, d, normal, colorOf(e));
        }
    }
    auto cap = [&](const LoftRing& r, float facing) {
        const Vec3 centre = place(middle, r);
        for (std::size_t e = 0; e < n; ++e) {
            const Vec3 a = place(outline[e], r), b = place(outline[(e + 1) % n], r);
            if (glm::length(b - a) < 1e-5f) continue;
            Triangle(centre, a, b, Vec3(0, 0, facing), colorOf(n));
        }
    };
    if (capFirst) cap(rings.front(), rings.size() > 1 && rings[1].z < rings[0].z ? 1.f : -1.f);
    if (capLast)
        cap(rings.back(),
            rings.size() > 1 && rings[rings.size() - 2].z > rings.back().z ? -1.f : 1.f);
}

}  // namespace kv
