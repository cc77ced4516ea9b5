// Buildings, furniture, people and woods: what makes a line look lived in.
//
// The decision to know: every shape is a handful of large faces (walls as
// one box, windows and doors as flat panels laid a finger's width proud of
// the wall, roofs as two or four slopes), because a software renderer pays
// per triangle and per pixel block a face touches, and a village of these
// must cost less than one train. Variety comes from `seed` through a fixed
// hash, never from the random generator, so one description is one look on
// every machine and many copies share one mesh and one draw batch.
// Nothing here places itself along a track; the scene does that.

#include "engine/render/shapes/BuildingShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/shapes/ShapeKit.h"

namespace kv {
namespace {

// Colours for the parts that keep one look whatever the ShapeParams say: the relay cabinet's
// plinth, the church's tower openings, the signal box steps and the shelter's bench frame.
constexpr Vec4 kConcrete{0.62f, 0.61f, 0.58f, 1};
constexpr Vec4 kIron{0.18f, 0.18f, 0.2f, 1};

// A fixed value in [0, 1) for a seed and an index: the same on every machine.
float Shade(float seed, int i) {
    // The large multiplier keeps only the far digits of the sine, so neighbouring indices give
    // unrelated values. The 0.5 keeps seed 0 with index 0 away from sin(0), which would give
    // exactly 0.
    const float s = std::sin(seed * 91.7f + float(i) * 47.31f + 0.5f) * 43758.547f;
    // Subtracting the floor, not the truncated value, also brings negative products into range:
    // -2.3 becomes -2.3 + 3 = 0.7.
    return s - std::floor(s);
}

// Scales the colour and leaves alpha alone. The clamp matters for factors above 1: a channel of
// 0.95 brightened by 1.1 would reach 1.045 and is held at 1.
Vec4 Tint(const Vec4& c, float f) {
    return Vec4(glm::clamp(Vec3(c) * f, Vec3(0), Vec3(1)), c.a);
}

// A flat rectangle on a wall: `out` is the wall's outward axis (+-X or +-Z),
// `centre` lies on the wall's plane; it is set a little proud of the wall.
// A window (`lit`) is glass by day and shines from inside at dusk and night.
void Panel(ShapeKit& k, Vec3 centre, const Vec3& out, float halfAlong, float halfUp,
           const Vec4& color, bool lit = false) {
    const std::size_t mark = k.Mark();
    // Three centimetres keep the panel from sharing the wall's plane, where the two faces would
    // flicker through each other.
    centre += out * 0.03f;
    // Only the X component is tested, so `out` must be a unit axis. Anything that is not mostly X
    // is treated as a wall facing along Z.
    const Vec3 along = std::abs(out.x) > 0.5f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    const Vec3 up(0, 1, 0);
    k.Quad(centre - along * halfAlong - up * halfUp, centre + along * halfAlong - up * halfUp,
           centre + along * halfAlong + up * halfUp, centre - along * halfAlong + up * halfUp, out,
           color);
    // The mark was taken before the quad went in, so the glow covers this panel and not the walls
    // built earlier.
    if (lit) k.Glow(mark);
}

// Two slopes over a `w` by `l` box whose walls stop at `eave`, rising `rise`
// to a ridge along Z, overhanging by `over`; the gable ends are filled in the
// colours of the walls under them.
void GableRoof(ShapeKit& k, float w, float l, float eave, float rise, float over, const Vec4& roof,
               const Vec4& gableBack, const Vec4& gableFront) {
    // `hw` stops at the wall while `hl` already includes the overhang. The side overhang is added
    // separately because the slope must keep falling beyond the wall: with w = 8, rise = 3.6 and
    // over = 0.3, `drop` is 0.3 * 3.6 / 4 = 0.27, so the roof still passes exactly through the
    // wall top.
    const float hw = w * 0.5f, hl = l * 0.5f + over;
    const float drop = over * rise / std::max(hw, 0.1f);
    const float ridge = eave + rise;
    // The normal (rise, hw) is at right angles to a slope that runs `hw` inward while climbing
    // `rise`. It is not unit length.
    for (float side : {-1.f, 1.f})
        k.Quad({side * (hw + over), eave - drop, -hl}, {side * (hw + over), eave - drop, hl},
               {0, ridge, hl}, {0, ridge, -hl}, {side * rise, hw, 0}, roof);
    // The gables use l / 2 and not `hl`, so they stay flush with the end walls while the roof juts
    // out past them.
    k.Triangle({-hw, eave, -l * 0.5f}, {hw, eave, -l * 0.5f}, {0, ridge, -l * 0.5f}, {0, 0, -1},
               gableBack);
    k.Triangle({-hw, eave, l * 0.5f}, {hw, eave, l * 0.5f}, {0, ridge, l * 0.5f}, {0, 0, 1},
               gableFront);
}

// Four slopes meeting in a short ridge (or a point over a square).
void HipRoof(ShapeKit& k, float w, float l, float eave, float rise, float over, const Vec4& roof) {
    // Both half sizes include the overhang here and the lower edge stays at `eave`, so the slopes
    // pass a little above the wall tops instead of dropping below them as in GableRoof.
    const float hw = w * 0.5f + over, hl = l * 0.5f + over;
    // Half the ridge length, chosen so that the end slopes are as steep as the side slopes. A 4 by
    // 8 box with over = 0.35 gives hw = 2.35, hl = 4.35 and a ridge 4 long. The ridge can only run
    // along Z: a box wider than it is long gets 0 and ends in a point.
    const float rl = std::max(0.f, hl - hw);
    const float top = eave + rise;
    for (float side : {-1.f, 1.f}) {
        // Under a centimetre the quad's top edge would shrink to nothing, so the side becomes a
        // triangle.
        if (rl > 0.01f)
            k.Quad({side * hw, eave, -hl}, {side * hw, eave, hl}, {0, top, rl}, {0, top, -rl},
                   {side * rise, hw, 0}, roof);
        else
            k.Triangle({side * hw, eave, -hl}, {side * hw, eave, hl}, {0, top, 0},
                       {side * rise, hw, 0}, roof);
        k.Triangle({-hw, eave, side * hl}, {hw, eave, side * hl}, {0, top, side * rl},
                   {0, hl - rl, side * rise}, roof);
    }
}

// A square spire: four triangles to a point over a `half`-wide base.
void Spire(ShapeKit& k, const Vec3& base, float half, float height, const Vec4& color) {
    const Vec3 tip = base + Vec3(0, height, 0);
    const Vec3 c[4] = {base + Vec3(-half, 0, -half), base + Vec3(half, 0, -half),
                       base + Vec3(half, 0, half), base + Vec3(-half, 0, half)};
    for (int i = 0; i < 4; ++i) {
        // `mid` points straight out of the face and is `half` long, so scaling it by height / half
        // gives a horizontal part of `height` beside a vertical part of `half`, which is square to
        // the slope. For half = 2 and height = 6 the first face gets (0, 2, -6).
        const Vec3 mid = (c[i] + c[(i + 1) % 4]) * 0.5f - base;
        k.Triangle(c[i], c[(i + 1) % 4], tip,
                   mid * height / std::max(half, 0.01f) + Vec3(0, half, 0), color);
    }
}

// Walls reach 30 cm into the ground, so a slight slope under a house shows no gap.
constexpr float kFooting = 0.3f;

// Only the bottom moves down; the top stays at `h`, which roofs and panels measure from. For h = 3
// the box is 3.3 tall around y = 1.35, so it runs from -0.3 to 3.
void Walls(ShapeKit& k, float w, float l, float h, const Vec4& color) {
    k.Box({0, (h - kFooting) * 0.5f, 0}, {w, h + kFooting, l}, color, 0, 0, true);
}

// Walls under a pitched roof rising `pitch` times the depth, gables in the
// walls' colour; gives the roof's rise.
float HouseBody(ShapeKit& k, const ShapeParams& p, float w, float l, float h, float pitch,
                float over) {
    Walls(k, w, l, h, p.bodyColor);
    // `pitch` is measured against the full depth, but each slope covers only half of it, so 0.45
    // means a gradient of 0.9, about 42 degrees. The caller needs the rise to place chimneys,
    // gable panels and towers.
    const float rise = w * pitch;
    GableRoof(k, w, l, h, rise, over, p.roofColor, p.bodyColor, p.bodyColor);
    return rise;
}

// `at` is the point on the ground under the bench. The back stands on the -X side, and the end
// frames sit 15 cm in from each end, so `length` must be well over 0.3; both callers keep it at 1
// or more.
void BenchInto(ShapeKit& k, const Vec3& at, float length, const Vec4& seat, const Vec4& frame) {
    k.Box(at + Vec3(0, 0.45f, 0), {0.45f, 0.06f, length}, seat, 0, 0, true);
    k.Box(at + Vec3(-0.2f, 0.78f, 0), {0.05f, 0.36f, length}, seat, 0, 0, true);
    for (float end : {-1.f, 1.f})
        k.Box(at + Vec3(-0.02f, 0.3f, end * (length * 0.5f - 0.15f)), {0.42f, 0.6f, 0.06f}, frame,
              0, 0, true);
}

}  // namespace

// Needs finished positions and normals, so it runs after the last shape is added. Vertices before
// `first` keep the coordinates they have.
void MetreUVs(MeshData& m, std::size_t first) {
    for (std::size_t i = first; i < m.vertices.size(); ++i) {
        MeshVertex& v = m.vertices[i];
        const Vec3 a = glm::abs(v.normal);
        // The largest part of the normal picks the plane, and ties go to Y, then X. A cottage roof
        // rises 0.9 for each metre inward and is mapped from above by x and z; a barn roof rises
        // 1.1, so its X part wins and it is mapped like a side wall by z and y.
        if (a.y >= a.x && a.y >= a.z)
            v.uv = Vec2(v.position.x, v.position.z);
        else if (a.x >= a.z)
            v.uv = Vec2(v.position.z, v.position.y);
        else
            v.uv = Vec2(v.position.x, v.position.y);
    }
}

// The same seed and salt give the same crown, so a caller that draws several with one seed must
// change `salt`. With 6 sides a crown is 24 triangles: two for each side panel and one for each
// piece of the top and bottom caps.
void LeafCrown(ShapeKit& k, const Vec3& foot, float height, float radius, int sides,
               const Vec4& color, float seed, int salt) {
    const int n = std::clamp(sides, 4, 12);
    const Vec3 top = foot + Vec3(0, height, 0);
    const Vec3 centre = foot + Vec3(0, height * 0.47f, 0);
    std::vector<Vec3> lower(static_cast<std::size_t>(n)), upper(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const float b = float(j) * 6.2831853f / float(n) + seed;
        // Each spoke is 0.85 to 1.15 times `radius`, and both rings share it, so a bulge runs up
        // the whole side. The seed also turns the rings through the starting angle.
        const float r = radius * (0.85f + 0.3f * Shade(seed, salt + j));
        const Vec3 out(std::sin(b), 0, std::cos(b));
        lower[std::size_t(j)] = foot + Vec3(0, height * 0.27f, 0) + out * r;
        upper[std::size_t(j)] = foot + Vec3(0, height * 0.68f, 0) + out * (r * 0.85f);
    }
    for (int j = 0; j < n; ++j) {
        // The modulo joins the last point back to the first and closes the ring.
        const std::size_t a = std::size_t(j), b = std::size_t((j + 1) % n);
        // Directions are taken from a centre about halfway between the rings, so they point
        // outward all round. The caps add a push up or down, and their lighter and darker tints
        // suggest light from above.
        k.Quad(lower[a], lower[b], upper[b], upper[a], (lower[a] + lower[b]) * 0.5f - centre,
               color);
        k.Triangle(upper[a], upper[b], top,
                   (upper[a] + upper[b]) * 0.5f - centre + Vec3(0, height * 0.45f, 0),
                   Tint(color, 1.1f));
        k.Triangle(lower[a], lower[b], foot,
                   (lower[a] + lower[b]) * 0.5f - centre - Vec3(0, height * 0.45f, 0),
                   Tint(color, 0.75f));
    }
}

MeshData BuildingShapes::Cottage(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float w = std::clamp(p.width, 4.f, 14.f);
    const float l = std::clamp(p.length, 4.f, 20.f);
    const float h = std::clamp(p.height, 2.5f, 8.f);
    const int storeys = std::clamp(p.count, 1, 2);
    const float rise = HouseBody(k, p, w, l, h, 0.45f, 0.3f);
    // The chimney reaches from a tenth of the rise up to ridge level. At this x the roof has
    // climbed 70% of the rise, so with w = 8 and rise 3.6 about 1.1 m stands clear of the slope.
    k.Box({-w * 0.15f, h + rise * 0.55f, l * 0.28f}, {0.6f, rise * 0.9f, 0.8f}, p.stripeColor, 0, 0,
          true);
    const int bays = std::clamp(int(l / 3.2f), 2, 5);
    const float storey = h / float(storeys);
    // With an odd number of bays the door is in the middle; with an even number it takes the bay
    // just past the middle towards +Z. Only the ground storey's front gives up a window for it.
    const int doorBay = bays / 2;
    for (int s = 0; s < storeys; ++s)
        for (int b = 0; b < bays; ++b) {
            const float z = -l * 0.5f + l * (float(b) + 0.5f) / float(bays);
            const float y = storey * float(s) + storey * 0.55f;
            if (s == 0 && b == doorBay)
                Panel(k, {w * 0.5f, 1.0f, z}, {1, 0, 0}, 0.5f, 1.0f, p.accentColor);
            else
                Panel(k, {w * 0.5f, y, z}, {1, 0, 0}, 0.5f, 0.55f, p.windowColor, true);
            Panel(k, {-w * 0.5f, y, z}, {-1, 0, 0}, 0.5f, 0.55f, p.windowColor, true);
        }
    for (float end : {-1.f, 1.f})
        Panel(k, {0, storey * 0.55f, end * l * 0.5f}, {0, 0, end}, 0.5f, 0.55f, p.windowColor,
              true);
    // Both passes work on the finished mesh. A shape added after them would have no metre
    // coordinates and would not be counted in the bounds.
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::Terrace(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const int units = std::clamp(p.count, 2, 8);
    const float l = std::clamp(p.length, 8.f, 60.f);
    const float w = std::clamp(p.width, 5.f, 12.f);
    const float h = std::clamp(p.height, 3.f, 10.f);
    const float uw = l / float(units);
    auto colourOf = [&](int u) {
        const float pick = Shade(p.seed, u);
        // About 40% of the houses take the body colour, 30% the stripe colour and 30% a paler body
        // colour. The second draw uses index u + 17, beyond the eight possible houses, so
        // brightness does not follow the choice of colour. Repeated calls agree, which lets the
        // end walls and gables match their houses.
        const Vec4 base = pick < 0.4f   ? p.bodyColor
                          : pick < 0.7f ? p.stripeColor
                                        : Vec4(glm::mix(Vec3(p.bodyColor), Vec3(1), 0.35f), 1);
        return Tint(base, 0.9f + 0.18f * Shade(p.seed, u + 17));
    };
    for (int u = 0; u < units; ++u) {
        const float z0 = -l * 0.5f + uw * float(u), z1 = z0 + uw, zc = (z0 + z1) * 0.5f;
        const Vec4 c = colourOf(u);
        // Each house adds only its own front and back; the walls between houses are left out and
        // the two ends are closed after the loop.
        for (float side : {-1.f, 1.f}) {
            const float x = side * w * 0.5f;
            k.Quad({x, -kFooting, z0}, {x, -kFooting, z1}, {x, h, z1}, {x, h, z0}, {side, 0, 0}, c);
        }
        // The door to one side of the front, a window beside it, two above.
        const float doorZ = zc + ((u % 2) ? 0.3f : -0.3f) * uw;
        // The door switches sides from house to house and the window mirrors it about `zc`, so
        // houses 1 and 2 have their doors side by side while 0 and 1 have their windows together.
        Panel(k, {w * 0.5f, 1.0f, doorZ}, {1, 0, 0}, 0.45f, 1.0f, p.accentColor);
        Panel(k, {w * 0.5f, h * 0.3f, 2 * zc - doorZ}, {1, 0, 0}, 0.55f, 0.55f, p.windowColor,
              true);
        for (float f : {-0.25f, 0.25f}) {
            Panel(k, {w * 0.5f, h * 0.75f, zc + f * uw}, {1, 0, 0}, 0.45f, 0.5f, p.windowColor,
                  true);
            Panel(k, {-w * 0.5f, h * 0.75f, zc + f * uw}, {-1, 0, 0}, 0.45f, 0.5f, p.windowColor,
                  true);
        }
        // One chimney for each pair, on the wall between an even house and the next. With w = 8
        // the ridge is 3.2 above the eaves and the chimney runs from 1.16 to 3.96, so it tops the
        // ridge.
        if (u % 2 == 1)
            k.Box({0, h + w * 0.4f * 0.8f, z0}, {0.7f, w * 0.35f, 1.2f}, Tint(p.stripeColor, 0.8f),
                  0, 0, true);
    }
    for (float end : {-1.f, 1.f}) {
        const float z = end * l * 0.5f;
        k.Quad({-w * 0.5f, -kFooting, z}, {w * 0.5f, -kFooting, z}, {w * 0.5f, h, z},
               {-w * 0.5f, h, z}, {0, 0, end}, colourOf(end < 0 ? 0 : units - 1));
    }
    GableRoof(k, w, l, h, w * 0.4f, 0.3f, p.roofColor, colourOf(0), colourOf(units - 1));
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::Barn(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float w = std::clamp(p.width, 6.f, 20.f);
    const float l = std::clamp(p.length, 8.f, 40.f);
    const float h = std::clamp(p.height, 2.5f, 8.f);
    const float rise = HouseBody(k, p, w, l, h, 0.55f, 0.4f);
    // Half the door's width: up to 5 m in all, or 40% of a short barn's frontage.
    const float door = std::min(2.5f, l * 0.2f);
    Panel(k, {w * 0.5f, h * 0.42f, 0}, {1, 0, 0}, door, h * 0.42f, p.accentColor);
    // This panel in the +Z gable is sized to stay inside the triangle even on the narrowest barn,
    // 6 m deep with a rise of 3.3.
    Panel(k, {0, h + rise * 0.3f, l * 0.5f}, {0, 0, 1}, 0.8f, 0.7f, p.accentColor);
    Panel(k, {0, h * 0.4f, l * 0.5f}, {0, 0, 1}, w * 0.25f, h * 0.4f, p.accentColor);
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::Flats(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const int floors = std::clamp(p.count, 2, 10);
    const float w = std::clamp(p.width, 8.f, 20.f);
    const float l = std::clamp(p.length, 10.f, 50.f);
    const float storey = 3.f;
    // The height comes from the floor count alone; `height` is not read. The extra half metre
    // leaves wall above the top windows.
    const float h = float(floors) * storey + 0.5f;
    Walls(k, w, l, h, p.bodyColor);
    k.Box({0, h + 0.15f, 0}, {w + 0.3f, 0.3f, l + 0.3f}, p.roofColor);
    // At most forty windows a side: a tall block gets fewer, wider bays.
    const int bays = std::clamp(int(l / 3.5f), 2, std::max(2, 40 / floors));
    // Ten floors allow four bays, so a 50 m block gets bays of 12.5 m instead of the 14 narrower
    // ones its length would give. Window width follows the bay.
    const float bay = l / float(bays);
    for (int f = 0; f < floors; ++f)
        for (int b = 0; b < bays; ++b) {
            const float z = -l * 0.5f + bay * (float(b) + 0.5f);
            const float y = storey * float(f) + 1.8f;
            const bool door = f == 0 && b == bays / 2;
            if (door)
                Panel(k, {w * 0.5f, 1.1f, z}, {1, 0, 0}, 0.9f, 1.1f, p.accentColor);
            else
                Panel(k, {w * 0.5f, y, z}, {1, 0, 0}, bay * 0.3f, 0.7f, p.windowColor, true);
            Panel(k, {-w * 0.5f, y, z}, {-1, 0, 0}, bay * 0.3f, 0.7f, p.windowColor, true);
        }
    for (int f = 0; f < floors; ++f)
        for (float end : {-1.f, 1.f})
            Panel(k, {0, storey * float(f) + 1.8f, end * l * 0.5f}, {0, 0, end}, w * 0.25f, 0.7f,
                  p.windowColor, true);
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::Church(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float w = std::clamp(p.width, 6.f, 14.f);
    const float l = std::clamp(p.length, 10.f, 40.f);
    const float h = std::clamp(p.height, 4.f, 12.f);
    const float rise = HouseBody(k, p, w, l, h, 0.6f, 0.3f);
    const int windows = std::clamp(int(l / 4.f), 2, 8);
    for (int i = 0; i < windows; ++i) {
        const float z = -l * 0.5f + l * (float(i) + 0.5f) / float(windows);
        for (float side : {-1.f, 1.f})
            Panel(k, {side * w * 0.5f, h * 0.55f, z}, {side, 0, 0}, 0.45f, h * 0.28f, p.windowColor,
                  true);
    }
    Panel(k, {0, 1.3f, l * 0.5f}, {0, 0, 1}, 0.8f, 1.3f, p.accentColor);
    Panel(k, {0, h + rise * 0.35f, l * 0.5f}, {0, 0, 1}, 0.5f, 0.5f, p.windowColor, true);
    const float t = std::min(w * 0.75f, 5.5f);
    const float tower = h + rise + 3.f;
    // The tower stands beyond the nave's -Z end and sinks 30 cm into it so no gap shows. For w = 8
    // and l = 20, t is 5.5 and the centre is at -12.45. The origin stays under the nave, so the
    // mesh reaches further than `length` on that side.
    const float tz = -l * 0.5f - t * 0.5f + 0.3f;
    k.Box({0, (tower - kFooting) * 0.5f, tz}, {t, tower + kFooting, t}, p.stripeColor, 0, 0, true);
    // The side towards the nave gets no opening.
    for (const Vec3 out : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, -1)})
        Panel(k, Vec3(0, tower - 1.6f, tz) + out * (t * 0.5f), out, 0.4f, 0.8f, kIron);
    // The spire's base is a tenth wider than the tower, which gives it a small overhang.
    Spire(k, {0, tower, tz}, t * 0.55f, t * 1.8f, p.roofColor);
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::SignalBox(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float w = std::clamp(p.width, 3.f, 6.f);
    const float l = std::clamp(p.length, 4.f, 12.f);
    // `height` sets only the lower storey; the cabin adds a fixed 2.3 m, so a base of 3 puts the
    // eaves at 5.3.
    const float base = std::clamp(p.height, 2.f, 4.f);
    const float cabin = 2.3f;
    Walls(k, w, l, base, p.stripeColor);
    k.Box({0, base + cabin * 0.5f, 0}, {w, cabin, l}, p.bodyColor, 0, 0, true);
    // The operating floor's windows: a band along the line side and both ends.
    Panel(k, {w * 0.5f, base + 1.25f, 0}, {1, 0, 0}, l * 0.45f, 0.7f, p.windowColor, true);
    for (float end : {-1.f, 1.f})
        Panel(k, {0, base + 1.25f, end * l * 0.5f}, {0, 0, end}, w * 0.4f, 0.7f, p.windowColor,
              true);
    HipRoof(k, w, l, base + cabin, w * 0.3f, 0.35f, p.roofColor);
    // Steps up the back to the door.
    const float run = base * 1.1f;
    const float slope = std::sqrt(run * run + base * base);
    // The stair is one tilted slab as long as the hypotenuse. Because the run is 1.1 times the
    // base, the angle is about 42 degrees at every height; a base of 3 gives a slab of about 4.46.
    k.Box({-w * 0.5f - 0.6f, base * 0.5f, l * 0.5f - run * 0.5f - 0.2f}, {1.0f, 0.15f, slope},
          kIron, 0, glm::degrees(std::atan2(base, run)));
    Panel(k, {-w * 0.5f, base + 1.0f, l * 0.5f - 0.8f}, {-1, 0, 0}, 0.45f, 1.0f, p.accentColor);
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::RelayCabinet(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float l = std::clamp(p.length, 0.6f, 4.f);
    const float h = std::clamp(p.height, 0.8f, 2.2f);
    k.Box({0, 0.1f, 0}, {0.9f, 0.3f, l + 0.2f}, kConcrete, 0, 0, true);
    // The body starts at 0.25, where the plinth ends. Its depth is a fixed 0.7, and the side
    // strips below rely on half of that, 0.35, so the two change together.
    k.Box({0, 0.25f + h * 0.5f, 0}, {0.7f, h, l}, p.bodyColor, 0, 0, true);
    k.Box({0, 0.25f + h + 0.04f, 0}, {0.8f, 0.08f, l + 0.1f}, Tint(p.bodyColor, 0.75f));
    for (float side : {-1.f, 1.f})
        Panel(k, {side * 0.35f, 0.25f + h * 0.5f, 0}, {side, 0, 0}, l * 0.02f + 0.01f, h * 0.42f,
              Tint(p.bodyColor, 0.6f));
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::Shelter(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float l = std::clamp(p.length, 3.f, 12.f);
    const float w = std::clamp(p.width, 1.5f, 4.f);
    const float h = std::clamp(p.height, 2.2f, 3.5f);
    k.Box({-w * 0.5f + 0.05f, h * 0.5f, 0}, {0.1f, h, l}, p.bodyColor, 0, 0, true);
    for (float end : {-1.f, 1.f})
        k.Box({0, h * 0.5f + 0.05f, end * (l * 0.5f - 0.04f)}, {w - 0.1f, h - 0.1f, 0.06f},
              p.windowColor, 0, 0, true);
    // Shifted 15 cm forward, the roof overhangs the open front by 40 cm and the back wall by only
    // 10.
    k.Box({0.15f, h + 0.08f, 0}, {w + 0.5f, 0.14f, l + 0.3f}, p.roofColor);
    for (float end : {-1.f, 1.f})
        k.CylinderY({w * 0.5f - 0.08f, h * 0.5f, end * (l * 0.5f - 0.08f)}, 0.06f, h, 4,
                    p.accentColor, false);
    BenchInto(k, {-w * 0.5f + 0.4f, 0, 0}, l * 0.7f, p.stripeColor, kIron);
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::Bench(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    BenchInto(k, {0, 0, 0}, std::clamp(p.length, 1.f, 4.f), p.bodyColor, p.accentColor);
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::Person(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    // The measurements below are for a figure of 1.75 m, and `s` scales them all together.
    const float s = std::clamp(p.height, 1.2f, 2.1f) / 1.75f;
    // Legs: the four sides of a narrow box; nobody sees its ends.
    const float lx = 0.17f * s, lz = 0.11f * s, hip = 0.86f * s;
    const Vec3 c[4] = {{-lx, 0, -lz}, {lx, 0, -lz}, {lx, 0, lz}, {-lx, 0, lz}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = c[i], b = c[(i + 1) % 4];
        const Vec3 out = (a + b) * 0.5f;
        k.Quad(a, b, b + Vec3(0, hip, 0), a + Vec3(0, hip, 0), out, p.accentColor);
    }
    // The coat, a little wider than the legs, and the head above it.
    k.Box({0, hip + 0.3f * s, 0}, {0.46f * s, 0.62f * s, 0.27f * s}, p.bodyColor, 0, 0, true);
    // The head's lowest point, 1.62 - 0.15 = 1.47, meets the top of the coat. It is two four-sided
    // pyramids base to base, eight triangles.
    const Vec3 head(0, 1.62f * s, 0);
    const float r = 0.13f * s, v = 0.15f * s;
    const Vec3 ring[4] = {head + Vec3(r, 0, 0), head + Vec3(0, 0, r), head + Vec3(-r, 0, 0),
                          head + Vec3(0, 0, -r)};
    for (int i = 0; i < 4; ++i)
        for (float up : {-1.f, 1.f}) {
            const Vec3 a = ring[i], b = ring[(i + 1) % 4], tip = head + Vec3(0, up * v, 0);
            k.Triangle(a, b, tip, (a + b + tip) / 3.f - head, p.stripeColor);
        }
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::TreeClump(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const int n = std::clamp(p.count, 1, 16);
    const float spread = std::clamp(p.radius, 2.f, 40.f);
    const float tall = std::clamp(p.height, 3.f, 30.f);
    const int mix = std::clamp(p.detail, 0, 2);
    constexpr float kGolden = 2.39996f;
    for (int i = 0; i < n; ++i) {
        const float a = float(i) * kGolden + p.seed;
        // The square root spreads the trees evenly over the disc instead of crowding the middle,
        // while the golden angle keeps them from lining up. With 16 trees and a spread of 20 the
        // first stands 3.5 out and the last 19.7. A single tree stands at 0.71 of the spread, not
        // at the origin.
        const float rr = spread * std::sqrt((float(i) + 0.5f) / float(n));
        const Vec3 at(std::sin(a) * rr, 0, std::cos(a) * rr);
        const float h = tall * (0.75f + 0.5f * Shade(p.seed, i));
        // Height, kind and tint draw on indices from 0, 50 and 100. With at most 16 trees these
        // ranges do not meet, so tall trees are not tied to one kind or shade.
        const bool conifer = mix == 0 || (mix == 2 && Shade(p.seed, i + 50) < 0.5f);
        const float tint = 0.85f + 0.28f * Shade(p.seed, i + 100);
        // The trunk starts 30 cm below ground, whatever the tree's height, so it shows no gap on
        // uneven land.
        k.CylinderY(at + Vec3(0, h * 0.15f - 0.1f, 0), std::max(0.15f, h * 0.025f), h * 0.3f + 0.4f,
                    3, p.accentColor, false);
        if (conifer) {
            const Vec4 c = Tint(p.stripeColor, tint);
            k.Cone(at + Vec3(0, h * 0.18f, 0), h * 0.27f, h * 0.55f, 6, Tint(c, 0.88f));
            k.Cone(at + Vec3(0, h * 0.45f, 0), h * 0.19f, h * 0.55f, 6, c);
        } else {
            // Six sides use six indices, so steps of 7 give each tree in the clump its own set of
            // spoke lengths.
            LeafCrown(k, at + Vec3(0, h * 0.32f, 0), h * 0.68f, h * 0.32f, 6,
                      Tint(p.bodyColor, tint), p.seed, i * 7);
        }
    }
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

MeshData BuildingShapes::Hedge(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float l = std::clamp(p.length, 2.f, 300.f);
    const float h = std::clamp(p.height, 0.5f, 3.f);
    const float w = std::clamp(p.width, 0.5f, 3.f);
    // The division rounds down, so pieces are 6 m or longer unless the whole hedge is shorter: 20
    // m gives three of 6.67.
    const int pieces = std::clamp(int(l / 6.f), 1, 50);
    const float piece = l / float(pieces);
    for (int i = 0; i < pieces; ++i) {
        const float hi = h * (0.85f + 0.3f * Shade(p.seed, i));
        const float z = -l * 0.5f + piece * (float(i) + 0.5f);
        // Each piece is 20 cm longer than its share and runs into its neighbours, so the changes
        // in height and width open no gaps.
        k.Box({0, (hi - kFooting) * 0.5f, z},
              {w * (0.9f + 0.2f * Shade(p.seed, i + 9)), hi + kFooting, piece + 0.2f},
              Tint(p.bodyColor, 0.9f + 0.2f * Shade(p.seed, i + 31)), 0, 0, true);
    }
    MetreUVs(m);
    m.ComputeBounds();
    return m;
}

}  // namespace kv
