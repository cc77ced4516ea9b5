/*
 * Builds and checks triangle meshes held in plain arrays. The Make functions lay vertices and
 * indices around the origin and finish with ComputeBounds; Append and AddQuad leave the bounds
 * alone, so ComputeBounds has to follow them before the sphere is used. Faces wind
 * counter-clockwise seen from outside in a left-handed frame, and sharp edges repeat their
 * vertices because a vertex carries a single normal.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Surfaces.h"

namespace kv {

void MeshData::Append(const MeshData& other, const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Normals need the inverse transpose to stay square to a stretched face: scaling x by 2 takes
    // (1, 1, 0) to (0.5, 1, 0) before it is normalised. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position = Vec3(transform * Vec4(v.position, 1));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + other.indices.size());
    // The other mesh counts from 0, so its indices shift past the vertices already here: with 4
    // present, its 2 becomes 6.
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    surfaced = surfaced || other.surfaced;
}

void MeshData::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const Vec3& normal, const Vec4& color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, normal, color, {0, 0}});
    vertices.push_back({b, normal, color, {1, 0}});
    vertices.push_back({c, normal, color, {1, 1}});
    vertices.push_back({d, normal, color, {0, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshData::SetColor(const Vec4& color) {
    for (MeshVertex& v : vertices) v.color = color;
}

void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        boundsCenter = Vec3(0);
        boundsRadius = 0;
        return;
    }
    Vec3 lo = vertices[0].position, hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    boundsCenter = (lo + hi) * 0.5f;
    // The radius reaches to the farthest vertex, not to the corner of the bounding box, which is
    // tighter for round shapes: a cylinder of radius 1, height 2 and 8 segments gets about 1.41
    // instead of 1.73.
    float r2 = 0;
    for (const MeshVertex& v : vertices) {
        const Vec3 d = v.position - boundsCenter;
        r2 = std::max(r2, glm::dot(d, d));
    }
    boundsRadius = std::sqrt(r2);
}

// An empty mesh passes. Normals, colours and texture coordinates are not looked at.
bool MeshData::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return false;
    for (const MeshVertex& v : vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
            !std::isfinite(v.position.z))
            return false;
    return true;
}

MeshData MakeBox(const Vec3& size, const Vec4& color) {
    // A negative size on one axis would mirror the corners and turn the faces inside out, so only
    // the magnitude counts.
    const Vec3 h = glm::abs(size) * 0.5f;
    MeshData m;
    // Left-handed, Y up, Z forward: counter-clockwise as seen from outside each face.
    m.AddQuad({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {0, 0, 1},
              color);
    m.AddQuad({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z},
              {0, 0, -1}, color);
    m.AddQuad({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {1, 0, 0},
              color);
    m.AddQuad({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z},
              {-1, 0, 0}, color);
    m.AddQuad({-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {0, 1, 0},
              color);
    m.AddQuad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z},
              {0, -1, 0}, color);
    // Metres along each face, so a material's surface lies at its true scale.
    for (MeshVertex& v : m.vertices) v.uv = SurfaceUv(v.position, v.normal);
    m.ComputeBounds();
    return m;
}

MeshData MakeCylinder(float radius, float height, int segments, const Vec4& color) {
    // Fewer than 3 segments enclose no area; the upper limit keeps a cylinder to 1030 vertices.
    segments = std::clamp(segments, 3, 256);
    radius = std::abs(radius);
    const float hy = std::abs(height) * 0.5f;
    MeshData m;
    auto ring = [&](int i) {
        const float a = 2.f * glm::pi<float>() * float(i) / float(segments);
        return Vec3(std::sin(a), 0, std::cos(a));
    };
    // Side: shared vertices per column so the normals shade smoothly round.
    for (int i = 0; i <= segments; ++i) {
        const Vec3 d = ring(i);
        // The last column lies on the first but has u = 1, so the last strip runs on to the
        // texture's edge instead of back to 0.
        const float u = float(i) / float(segments);
        m.vertices.push_back({d * radius + Vec3(0, -hy, 0), d, color, {u, 0}});
        m.vertices.push_back({d * radius + Vec3(0, hy, 0), d, color, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t b = std::uint32_t(i * 2);
        // Seen from outside, going round with increasing angle turns clockwise in a
        // left-handed frame, so the winding is bottom, top, next top.
        m.indices.insert(m.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    // Caps repeat the rim with normals straight up or down, which keeps the edge sharp; the side's
    // rim vertices point outwards.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? hy : -hy;
        const Vec3 n(0, cap == 0 ? 1.f : -1.f, 0);
        const auto centre = std::uint32_t(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n, color, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const Vec3 d = ring(i);
            m.vertices.push_back(
                {d * radius + Vec3(0, y, 0), n, color, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f}});
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + std::uint32_t(i);
            if (cap == 0) {
                // The ring turns clockwise seen from above and counter-clockwise from below, so
                // the top cap takes each pair of rim points in reverse.
                m.indices.insert(m.indices.end(), {centre, a + 1, a});
            } else {
                m.indices.insert(m.indices.end(), {centre, a, a + 1});
            }
        }
    }
    m.ComputeBounds();
    return m;
}

MeshData MakePlane(const Vec2& size, int segments, const Vec4& color) {
    segments = std::clamp(segments, 1, 512);
    const Vec2 h = glm::abs(size) * 0.5f;
    MeshData m;
    const int n = segments + 1;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float u = float(x) / float(segments), v = float(z) / float(segments);
            const Vec3 p(-h.x + u * 2 * h.x, 0, -h.y + v * 2 * h.y);
            m.vertices.push_back({p, {0, 1, 0}, color, SurfaceUv(p, {0, 1, 0})});
        }
    for (int z = 0; z < segments; ++z)
        for (int x = 0; x < segments; ++x) {
            // Corners of one cell, with c and d one row further along z. With 2 segments a row has
            // 3 points, so cell (1, 1) has a = 4, b = 5, c = 7, d = 8 and gives triangles 4, 8, 7
            // and 4, 5, 8.
            const std::uint32_t a = std::uint32_t(z * n + x), b = a + 1, c = a + std::uint32_t(n),
                                d = c + 1;
            m.indices.insert(m.indices.end(), {a, d, c, a, b, d});
        }
    m.ComputeBounds();
    return m;
}

}  // namespace kv
