// Scenery from a few numbers: the toy-railway look of flat colours and
// strong silhouettes, at a few dozen triangles a piece.
//
// The decision to know: variety comes from `seed` through fixed sine
// wobbles, not from the random generator, so the same description always
// gives the same tree or hill in every run and on every machine.
// Nothing here is placed along a track; the scene or the track mesh does that.

#include "engine/render/shapes/SceneryShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/shapes/BuildingShapes.h"
#include "engine/render/shapes/ShapeKit.h"

namespace kv {
namespace {

constexpr Vec4 kDark{0.16f, 0.16f, 0.17f, 1};
constexpr Vec4 kConcrete{0.66f, 0.65f, 0.62f, 1};
constexpr Vec4 kEdgeLine{0.96f, 0.85f, 0.15f, 1};
// What a lit window or lamp shines at night (by day it is glass).
constexpr Vec4 kLampLight{1.0f, 0.86f, 0.56f, 1};

float Wobble(float seed, float i) {
    return std::sin(seed * 12.9898f + i * 78.233f) * 0.5f + 0.5f;
}

}  // namespace

MeshData SceneryShapes::Platform(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float len = std::clamp(p.length, 10.f, 400.f);
    const float w = std::clamp(p.width, 2.f, 20.f);
    const float h = std::clamp(p.height, 0.2f, 1.5f);
    // Body, then the coping slab and the yellow line near the edge.
    const auto body = k.Mark();
    k.Box({0, h * 0.5f - 0.02f, 0}, {w, h - 0.04f, len}, p.bodyColor, 0, 0, true);
    k.Paint(body, Surface::Paving, SurfaceFaces::Tops);
    k.Paint(body, Surface::Brick, SurfaceFaces::Sides);
    const auto coping = k.Mark();
    k.Box({w * 0.5f - 0.3f, h - 0.02f, 0}, {0.6f, 0.06f, len}, kConcrete, 0, 0, true);
    k.Paint(coping, Surface::Concrete);
    k.Box({w * 0.5f - 0.75f, h + 0.005f, 0}, {0.14f, 0.02f, len}, kEdgeLine, 0, 0, true);
    // Lamp posts every 25 m; the benches, shelters and signs are shapes of their own.
    for (float z = -len * 0.5f + 10; z < len * 0.5f - 5; z += 25) {
        k.CylinderY({-w * 0.2f, h + 2.0f, z}, 0.06f, 4.f, 6, kDark, false);
        const auto lamp = k.Mark();
        k.Box({-w * 0.2f + 0.3f, h + 3.95f, z}, {0.7f, 0.12f, 0.3f}, Vec4(1, 0.95f, 0.8f, 1));
        k.Glow(lamp);
    }
    // A canopy over the middle part, on a row of columns. It covers the back
    // of the platform and leaves the strip along the edge open, where the
    // passengers wait in sight of the train and of a camera above.
    const float canopy = std::clamp(float(p.count), 0.f, len);
    if (canopy > 0) {
        for (float z = -canopy * 0.5f; z <= canopy * 0.5f + 0.1f; z += 10)
            k.CylinderY({-w * 0.25f, h + 1.7f, z}, 0.1f, 3.4f, 6, p.accentColor, false);
        k.Box({-w * 0.19f, h + 3.5f, 0}, {w * 0.62f, 0.2f, canopy + 2}, p.roofColor);
        k.Box({-w * 0.19f, h + 3.35f, 0}, {w * 0.62f + 0.1f, 0.12f, canopy + 2.1f}, p.stripeColor);
    }
    m.ComputeBounds();
    return m;
}

MeshData SceneryShapes::ContactShadow(const ShapeParams& p) {
    MeshData m;
    const float hw = std::clamp(p.width, 0.1f, 200.f) * 0.5f;
    const float hl = std::clamp(p.length, 0.1f, 400.f) * 0.5f;
    const float feather = std::clamp(p.radius, 0.05f, 20.f);
    const Vec4 core = p.bodyColor;
    const Vec4 rim(core.r, core.g, core.b, 0);
    // A 4 x 4 grid of corners: the outer ring at alpha 0, the inner four at the core's.
    const float xs[4] = {-hw - feather, -hw, hw, hw + feather};
    const float zs[4] = {-hl - feather, -hl, hl, hl + feather};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            MeshVertex v;
            v.position = Vec3(xs[i], 0, zs[j]);
            v.normal = Vec3(0, 1, 0);
            v.color = (i == 1 || i == 2) && (j == 1 || j == 2) ? core : rim;
            m.vertices.push_back(v);
        }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const auto a = std::uint32_t(j * 4 + i), b = a + 1, c = a + 5, d = a + 4;
            // Counter-clockwise seen from above, in a world with z ahead and x right.
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    m.translucent = true;
    m.ComputeBounds();
    return m;
}

MeshData SceneryShapes::StationBuilding(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float len = std::clamp(p.length, 6.f, 80.f);
    const float w = std::clamp(p.width, 4.f, 30.f);
    const float h = std::clamp(p.height, 3.f, 20.f);
    const auto walls = k.Mark();
    k.Box({0, h * 0.5f, 0}, {w, h, len}, p.bodyColor, 0, 0, true);
    k.Paint(walls, Surface::Brick);
    const auto plinth = k.Mark();
    k.Box({0, 0.4f, 0}, {w + 0.2f, 0.8f, len + 0.2f}, p.stripeColor, 0, 0, true);
    k.Paint(plinth, Surface::Concrete);
    // Pitched roof: two slopes and two gables.
    const float ridge = h + w * 0.35f;
    const float hw = w * 0.5f + 0.4f, hl = len * 0.5f + 0.4f;
    const auto roof = k.Mark();
    k.Quad({-hw, h, -hl}, {-hw, h, hl}, {0, ridge, hl}, {0, ridge, -hl}, {-1, 1.4f, 0},
           p.roofColor);
    k.Quad({hw, h, -hl}, {hw, h, hl}, {0, ridge, hl}, {0, ridge, -hl}, {1, 1.4f, 0}, p.roofColor);
    k.Paint(roof, Surface::RoofTiles);
    const auto gables = k.Mark();
    for (float end : {-1.f, 1.f})
        k.Triangle({-w * 0.5f, h, end * len * 0.5f}, {w * 0.5f, h, end * len * 0.5f},
                   {0, ridge, end * len * 0.5f}, {0, 0, end}, p.bodyColor);
    k.Paint(gables, Surface::Brick);
    // Windows on both long sides, a door in the middle of each.
    const int bays = std::max(1, int(len / 3.5f));
    for (float side : {-1.f, 1.f}) {
        const float x = side * (w * 0.5f + 0.01f);
        for (int i = 0; i < bays; ++i) {
            const float z = -len * 0.5f + len * (float(i) + 0.5f) / float(bays);
            const bool door = i == bays / 2;
            const float y0 = door ? 0.8f : 1.5f, y1 = door ? 3.0f : 2.9f;
            // Windows are glass by day and lit from inside at night.
            const auto window = k.Mark();
            k.Quad({x, y0, z - 0.7f}, {x, y0, z + 0.7f}, {x, y1, z + 0.7f}, {x, y1, z - 0.7f},
                   {side, 0, 0}, door ? p.accentColor : kLampLight);
            if (door) k.Paint(window, Surface::Wood);
            if (h > 6)
                k.Quad({x, 4.2f, z - 0.6f}, {x, 4.2f, z + 0.6f}, {x, 5.4f, z + 0.6f},
                       {x, 5.4f, z - 0.6f}, {side, 0, 0}, kLampLight);
            if (!door)
                k.Glow(window);
            else if (h > 6)
                k.Glow(window + 4);
        }
    }
    // A clock over the door on the platform side (+X).
    k.CylinderX({w * 0.5f + 0.05f, std::min(h - 0.7f, 3.9f), 0}, 0.45f, 0.08f, 10,
                Vec4(0.95f, 0.95f, 0.92f, 1));
    m.ComputeBounds();
    return m;
}

MeshData SceneryShapes::Bridge(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float len = std::clamp(p.length, 10.f, 600.f);
    const float w = std::clamp(p.width, 3.f, 14.f);
    const float depth = std::clamp(p.height, 1.f, 60.f);
    const Vec4 steel = p.bodyColor, stone = p.roofColor;
    // Deck slab under the sleepers, edge beams.
    const auto deck = k.Mark();
    k.Box({0, -0.55f, 0}, {w, 0.5f, len}, Vec4(0.45f, 0.44f, 0.42f, 1));
    k.Paint(deck, Surface::Concrete);
    // Two side girders with a truss of diagonals: `count` bays.
    const int bays = std::clamp(p.count > 0 ? p.count : int(len / 6), 2, 120);
    const float bay = len / float(bays);
    const float trussH = 4.2f;
    for (float side : {-1.f, 1.f}) {
        const float x = side * (w * 0.5f - 0.15f);
        k.Box({x, 0.0f, 0}, {0.3f, 0.55f, len}, steel);
        k.Box({x, trussH, 0}, {0.3f, 0.35f, len - bay}, steel);
        const float diag = std::sqrt(bay * bay + trussH * trussH);
        const float pitch = glm::degrees(std::atan2(bay, trussH));
        for (int i = 0; i < bays; ++i) {
            const float z = -len * 0.5f + bay * (float(i) + 0.5f);
            const bool up = (i % 2) == 0;
            k.Box({x, trussH * 0.5f, z}, {0.22f, diag, 0.22f}, steel, 0, up ? pitch : -pitch);
            if (i > 0) k.Box({x, trussH * 0.5f, z - bay * 0.5f}, {0.2f, trussH, 0.2f}, steel);
        }
    }
    // Cross bracing over the top every other bay.
    for (int i = 1; i < bays; i += 2)
        k.Box({0, trussH, -len * 0.5f + bay * float(i)}, {w - 0.3f, 0.2f, 0.2f}, steel);
    // Piers down to the ground, every 40 m or so, and the abutments at the ends.
    const int spans = std::max(1, int(std::round(len / 40.f)));
    const auto piers = k.Mark();
    for (int i = 0; i <= spans; ++i) {
        const float z = -len * 0.5f + len * float(i) / float(spans);
        const bool abutment = i == 0 || i == spans;
        k.Box({0, -0.8f - depth * 0.5f, z},
              {abutment ? w + 2 : w * 0.7f, depth, abutment ? 3.f : 2.2f}, stone, 0, 0, true);
    }
    k.Paint(piers, Surface::Concrete);
    m.ComputeBounds();
    return m;
}

MeshData SceneryShapes::CatenaryPole(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float h = std::clamp(p.height, 4.f, 9.f);
    const float reach = std::clamp(p.width, 1.f, 6.f);
    k.CylinderY({0, (h + 0.6f) * 0.5f, 0}, 0.13f, h + 0.6f, 6, p.bodyColor, false);
    k.Box({0, 0.25f, 0}, {0.6f, 0.5f, 0.6f}, kConcrete, 0, 0, true);
    k.Box({reach * 0.5f, h + 0.35f, 0}, {reach, 0.09f, 0.09f}, p.bodyColor);
    // The brace runs up from the mast to the middle of the arm.
    const Vec2 from(0, h - 0.6f), to(reach * 0.5f, h + 0.35f);
    const Vec2 mid = (from + to) * 0.5f;
    Mat4 brace = glm::translate(Mat4(1.f), Vec3(mid.x, mid.y, 0));
    brace = glm::rotate(brace, std::atan2(to.y - from.y, to.x - from.x), Vec3(0, 0, 1));
    k.Box(glm::scale(brace, Vec3(glm::length(to - from), 0.06f, 0.06f)), p.bodyColor);
    k.CylinderY({reach, h + 0.15f, 0}, 0.05f, 0.4f, 4, Vec4(0.8f, 0.4f, 0.3f, 1), false);
    m.ComputeBounds();
    return m;
}

MeshData SceneryShapes::Fence(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float len = std::clamp(p.length, 2.f, 300.f);
    const float h = std::clamp(p.height, 0.5f, 3.f);
    const int posts = std::max(2, int(len / 3.f) + 1);
    for (int i = 0; i < posts; ++i)
        k.Box({0, h * 0.5f, -len * 0.5f + len * float(i) / float(posts - 1)}, {0.1f, h, 0.1f},
              p.bodyColor, 0, 0, true);
    for (float y : {h * 0.45f, h * 0.9f}) k.Box({0, y, 0}, {0.05f, 0.08f, len}, p.bodyColor);
    m.ComputeBounds();
    return m;
}

MeshData SceneryShapes::Tree(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float h = std::clamp(p.height, 2.f, 30.f);
    const float r = std::clamp(p.radius, 0.5f, 8.f);
    const int sides = std::clamp(p.detail, 4, 10);
    const Vec4 trunk = p.accentColor, leaves = p.bodyColor;
    const float lean = (Wobble(p.seed, 1) - 0.5f) * 0.1f;
    k.CylinderY({lean, h * 0.2f, 0}, std::max(0.12f, r * 0.12f), h * 0.4f, 5, trunk, false);
    if (p.count == 0) {
        // A conifer: three stacked cones, each a little darker below.
        for (int i = 0; i < 3; ++i) {
            const float t = float(i) / 3.f;
            const Vec4 c = Vec4(Vec3(leaves) * (0.85f + 0.12f * float(i)), 1);
            k.Cone({lean, h * (0.22f + t * 0.25f), 0}, r * (1.f - t * 0.28f),
                   h * (0.5f - t * 0.08f), sides, c);
        }
    } else {
        // A broadleaf: a round crown over the trunk.
        LeafCrown(k, {lean, h * 0.3f, 0}, h * 0.7f, r, sides, leaves, p.seed, 0);
    }
    m.ComputeBounds();
    return m;
}

MeshData SceneryShapes::Hill(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float r = std::clamp(p.radius, 10.f, 2000.f);
    const float h = std::clamp(p.height, 1.f, 500.f);
    const int sides = std::clamp(p.detail, 6, 32);
    const int rings = 4;
    // Heights fall as cos^2 from the summit; each point gets a fixed wobble.
    auto point = [&](int ringIndex, int side) {
        const float t = float(ringIndex) / float(rings);
        const float a = 2.f * glm::pi<float>() * float(side % sides) / float(sides);
        const float wob = ringIndex == rings
                              ? 1.f
                              : 0.8f + 0.4f * Wobble(p.seed, float(ringIndex * 31 + side % sides));
        const float rr = r * t * wob;
        const float y = ringIndex == rings
                            ? -0.5f
                            : h * std::pow(std::cos(t * glm::half_pi<float>()), 2.f) *
                                  (ringIndex == 0 ? 1.f : wob);
        return Vec3(std::sin(a) * rr, y, std::cos(a) * rr);
    };
    auto colour = [&](float y) {
        const float t = std::clamp(y / h, 0.f, 1.f);
        return Vec4(glm::mix(Vec3(p.bodyColor), Vec3(p.stripeColor), t * t), 1);
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < sides; ++s) {
            const Vec3 a = point(ring, s), b = point(ring, s + 1), c = point(ring + 1, s + 1),
                       d = point(ring + 1, s);
            const Vec3 mid = (a + b + c + d) * 0.25f;
            const Vec3 n = glm::cross(c - a, b - d);
            const Vec3 out = n.y >= 0 ? n : -n;  // a hill's surface always faces up
            const Vec4 col = colour(mid.y);
            if (ring == 0)
                k.Triangle(a, c, d, out + Vec3(0, 0.01f, 0), col);
            else
                k.Quad(a, b, c, d, out + Vec3(0, 0.01f, 0), col);
        }
    k.Paint(0, Surface::Grass);
    m.ComputeBounds();
    return m;
}

}  // namespace kv
