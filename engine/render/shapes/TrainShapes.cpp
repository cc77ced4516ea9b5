// Train parts from a handful of numbers.
//
// A car body is one cross-section lofted from tail to nose: the outline's
// edges carry the livery (lower band, stripe, window band, upper body, roof),
// and the rings at each end shape the nose: flat, bevelled or drawn out to a
// point. Window pillars, skirts, gangways and cab faces are boxes on top.
// The decision to know: every part shares the same floor height and origin
// convention, so trains are put together from parts by offsets alone.
// Wheels carry a coloured bar across their faces; without it a turning
// low-poly wheel looks exactly like a standing one.

#include "engine/render/shapes/TrainShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/shapes/ShapeKit.h"

namespace kv {
namespace {

constexpr Vec4 kDark{0.14f, 0.14f, 0.15f, 1};
constexpr Vec4 kSteel{0.42f, 0.43f, 0.45f, 1};

Vec4 Shade(const Vec4& c, float f) {
    return Vec4(Vec3(c) * f, c.a);
}

// Rings for one end of a body, from the end of the straight part outwards.
void NoseRings(std::vector<LoftRing>& rings, float zStart, float noseLength, NoseStyle style,
               float dir) {
    if (noseLength <= 0.01f) return;
    switch (style) {
        case NoseStyle::Flat:
            rings.push_back({zStart + dir * noseLength, 1, 1, 0});
            break;
        case NoseStyle::Bevel:
            rings.push_back({zStart + dir * noseLength * 0.45f, 0.98f, 0.93f, 0});
            rings.push_back({zStart + dir * noseLength * 0.85f, 0.93f, 0.62f, 0});
            rings.push_back({zStart + dir * noseLength, 0.86f, 0.42f, 0});
            break;
        case NoseStyle::Pointed:
            for (int i = 1; i <= 6; ++i) {
                const float t = float(i) / 6.f;
                rings.push_back({zStart + dir * noseLength * t, 1.f - 0.84f * std::pow(t, 1.7f),
                                 1.f - 0.72f * std::pow(t, 1.15f), -0.25f * t * t});
            }
            break;
    }
}

}  // namespace

MeshData TrainShapes::CarBody(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float w = std::clamp(p.width, 1.5f, 4.f) * 0.5f;
    const float top = std::clamp(p.height, 2.5f, 5.5f);
    const float len = std::clamp(p.length, 3.f, 30.f);
    const float f = kFloor;
    const float stripeTop = f + 0.9f, winBottom = f + 1.05f,
                winTop = std::min(f + 1.85f, top - 0.7f);
    const float eave = top - 0.42f;
    const std::vector<Vec2> outline = {
        {-w, f},           {-w, stripeTop},  {-w, winBottom},
        {-w, winTop},      {-w, eave},       {-w * 0.82f, top - 0.12f},
        {-w * 0.36f, top}, {w * 0.36f, top}, {w * 0.82f, top - 0.12f},
        {w, eave},         {w, winTop},      {w, winBottom},
        {w, stripeTop},    {w, f},
    };
    const Vec4 lower = p.stripeColor, band = p.accentColor, glass = p.windowColor,
               body = p.bodyColor, roof = p.roofColor;
    // A closed side (a locomotive's engine room) keeps the body colour where
    // the windows would be; its cab keeps its glass.
    const Vec4 sideBand = p.windowPitch > 0.4f ? glass : body;
    // The roof reads as curved from the follow view above: darker at the
    // cantrail, a shade lighter on its shoulders, its own colour along the top.
    const Vec4 cantrail = Shade(roof, 0.72f), shoulder = Shade(roof, 0.88f);
    const std::vector<Vec4> colours = {lower,    band, sideBand, body,     cantrail,
                                       shoulder, roof, shoulder, cantrail, body,
                                       sideBand, band, lower,    kDark,    body /* end caps */};
    const float front = std::clamp(p.frontNose, 0.f, len * 0.45f);
    const float rear = std::clamp(p.rearNose, 0.f, len * 0.45f);
    const float z0 = -len * 0.5f + rear, z1 = len * 0.5f - front;
    std::vector<LoftRing> back, rings;
    NoseRings(back, z0, rear, p.noseStyle, -1);
    for (auto it = back.rbegin(); it != back.rend(); ++it) rings.push_back(*it);
    rings.push_back({z0, 1, 1, 0});
    rings.push_back({z1, 1, 1, 0});
    NoseRings(rings, z1, front, p.noseStyle, 1);
    k.Loft(outline, f, rings, colours, true, true);

    // Window pillars over the dark band along the straight part.
    if (p.windowPitch > 0.4f) {
        const float pitch = std::max(p.windowPitch, 0.8f);
        const int n = int((z1 - z0 - 0.6f) / pitch);
        const float startZ = -(n - 1) * pitch * 0.5f + (z0 + z1) * 0.5f;
        for (int i = 0; i < n; ++i) {
            const float z = startZ + i * pitch;
            // One face each: a pillar stands 1.5 cm proud of the glass, too
            // little for its edges to show, and a car has two dozen of them.
            for (float side : {-1.f, 1.f}) {
                const float x = side * (w + 0.015f);
                k.Quad({x, winBottom, z - 0.11f}, {x, winBottom, z + 0.11f}, {x, winTop, z + 0.11f},
                       {x, winTop, z - 0.11f}, {side, 0, 0}, body);
            }
        }
    }
    // Cab side windows on closed sides, so the cab still reads as one.
    if (p.windowPitch <= 0.4f)
        for (int end = 0; end < 2; ++end) {
            if (!((p.cabEnds >> end) & 1)) continue;
            const float dir = end == 0 ? 1.f : -1.f;
            const float zc = (end == 0 ? z1 : z0) - dir * 1.1f;
            for (float s : {-1.f, 1.f}) {
                const float x = s * (w + 0.01f);
                k.Quad({x, winBottom, zc - 0.6f}, {x, winBottom, zc + 0.6f}, {x, winTop, zc + 0.6f},
                       {x, winTop, zc - 0.6f}, {s, 0, 0}, glass);
            }
        }
    // Underframe, skirts and equipment between the bogies.
    k.Box({0, f - 0.22f, (z0 + z1) * 0.5f}, {w * 1.7f, 0.44f, std::max(1.f, (z1 - z0) - 1.5f)},
          kDark, 0, 0, true);
    k.Box({0, f - 0.62f, (z0 + z1) * 0.5f}, {w * 1.2f, 0.4f, std::max(1.f, (z1 - z0) * 0.35f)},
          Shade(kSteel, 0.8f), 0, 0, true);
    // Roof equipment boxes.
    for (int i = 0; i < std::clamp(p.count, 0, 6); ++i) {
        const float z = (z0 + z1) * 0.5f + (float(i) - float(p.count - 1) * 0.5f) * 3.2f;
        k.Box({0, top + 0.15f, z}, {w * 0.9f, 0.3f, 2.2f}, Shade(roof, 0.85f), 0, 0, true);
    }
    // Ends: cab faces with windscreen and lamps, or gangways between coaches.
    for (int end = 0; end < 2; ++end) {
        const float dir = end == 0 ? 1.f : -1.f;
        const bool cab = (p.cabEnds >> end) & 1;
        const float nose = end == 0 ? front : rear;
        const float zEnd = end == 0 ? len * 0.5f : -len * 0.5f;
        if (!cab) {
            // The gangway bellows reach most of the way to the next car's, and
            // the coupler and its buffers sit under them at the headstock.
            k.Box({0, f + 1.2f, zEnd + dir * 0.23f}, {1.3f, 2.3f, 0.46f}, kDark);
            k.Box({0, f - 0.3f, zEnd + dir * 0.22f}, {0.3f, 0.22f, 0.44f}, kSteel);
            for (float side : {-1.f, 1.f})
                k.CylinderZ({side * (w - 0.45f), f - 0.1f, zEnd + dir * 0.2f}, 0.15f, 0.4f, 6,
                            kSteel);
            continue;
        }
        if (nose <= 0.01f || p.noseStyle == NoseStyle::Flat) {
            // A flat cab front: windscreen, number panel and buffers.
            const float zf = zEnd + dir * 0.02f;
            k.Quad({-w + 0.3f, winBottom + 0.1f, zf}, {w - 0.3f, winBottom + 0.1f, zf},
                   {w - 0.3f, winTop + 0.2f, zf}, {-w + 0.3f, winTop + 0.2f, zf}, {0, 0, dir},
                   glass);
            k.Quad({-w, f, zf}, {w, f, zf}, {w, stripeTop, zf}, {-w, stripeTop, zf}, {0, 0, dir},
                   lower);
            for (float side : {-1.f, 1.f})
                k.CylinderZ({side * (w - 0.45f), f - 0.1f, zEnd + dir * 0.25f}, 0.17f, 0.5f, 6,
                            kSteel);
        }
        if (nose > 0.01f && p.noseStyle != NoseStyle::Flat) {
            // The windscreen lies on the nose's upper slope, between two of its rings.
            const bool pointed = p.noseStyle == NoseStyle::Pointed;
            const float zs = end == 0 ? z1 : z0;
            const float tA = pointed ? 0.02f : 0.45f, tB = pointed ? 0.36f : 0.85f;
            auto ringAt = [&](float t) {
                std::vector<LoftRing> one;
                NoseRings(one, zs, nose, p.noseStyle, dir);
                // Interpolate the ring list at fraction t of the nose.
                LoftRing prev{zs, 1, 1, 0};
                for (const LoftRing& r : one) {
                    const float tr = std::abs(r.z - zs) / nose;
                    const float tp = std::abs(prev.z - zs) / nose;
                    if (t <= tr + 1e-4f) {
                        const float u = tr - tp > 1e-5f ? (t - tp) / (tr - tp) : 1.f;
                        return LoftRing{glm::mix(prev.z, r.z, u),
                                        glm::mix(prev.widthScale, r.widthScale, u),
                                        glm::mix(prev.heightScale, r.heightScale, u),
                                        glm::mix(prev.lift, r.lift, u)};
                    }
                    prev = r;
                }
                return prev;
            };
            const LoftRing a = ringAt(tA), b = ringAt(tB);
            const float ya = f + (top - f) * a.heightScale + a.lift - 0.06f;
            const float yb = f + (top - f) * b.heightScale + b.lift - (pointed ? 0.12f : 0.05f);
            const float xa = w * a.widthScale * (pointed ? 0.62f : 0.8f),
                        xb = w * b.widthScale * (pointed ? 0.62f : 0.8f);
            const Vec3 along(0, yb - ya, b.z - a.z);
            const Vec3 n = glm::normalize(
                Vec3(0, std::abs(along.z), -along.y * dir * (along.z * dir > 0 ? 1.f : -1.f)));
            const Vec3 lift = n * (pointed ? 0.12f : 0.03f);
            k.Quad(Vec3(-xa, ya, a.z) + lift, Vec3(xa, ya, a.z) + lift, Vec3(xb, yb, b.z) + lift,
                   Vec3(-xb, yb, b.z) + lift, n, glass);
        }
        // Head and tail lamps are parts of their own (Lamp shapes the train
        // places), so whatever lights them at night finds them by name.
    }
    m.ComputeBounds();
    return m;
}

MeshData TrainShapes::SteamLoco(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float len = std::clamp(p.length, 6.f, 20.f);
    const float r = std::clamp(p.radius, 0.5f, 1.1f);
    const int sides = std::clamp(p.detail, 6, 16);
    const Vec4 boiler = p.bodyColor, band = p.stripeColor, red = p.accentColor,
               cabColor = p.roofColor;
    const float zFront = len * 0.5f, zBack = -len * 0.5f;
    const float cabLen = 2.6f;
    const float boilerY = 1.35f + r + 0.35f;  // the boiler rides above the big wheels
    const float boilerFront = zFront - 0.9f, boilerBack = zBack + cabLen;
    // Frames, running boards with their red valance, buffer beam and buffers.
    k.Box({0, 1.0f, 0}, {1.3f, 0.9f, len - 0.4f}, kDark, 0, 0, true);
    for (float side : {-1.f, 1.f}) {
        k.Box({side * 1.22f, 1.45f, -0.2f + 0.1f}, {0.55f, 0.06f, len - 0.8f}, kDark);
        k.Box({side * 1.46f, 1.33f, -0.2f + 0.1f}, {0.05f, 0.22f, len - 0.8f}, red);
        k.CylinderZ({side * 0.85f, 1.05f, zFront + 0.2f}, 0.18f, 0.4f, 6, kSteel);
    }
    k.Box({0, 1.05f, zFront - 0.1f}, {2.8f, 0.45f, 0.2f}, red);
    // Cow-catcher: a wedge of bars in front of the buffer beam.
    k.Box({0, 0.45f, zFront + 0.05f}, {2.0f, 0.5f, 0.35f}, kDark, 0, -25);
    // Boiler, smokebox, brass bands, chimney, dome and safety valve.
    const float boilerLen = boilerFront - boilerBack;
    k.CylinderZ({0, boilerY, boilerBack + boilerLen * 0.5f}, r, boilerLen, sides, boiler);
    k.CylinderZ({0, boilerY, boilerFront + 0.35f}, r * 1.04f, 0.7f, sides, kDark);
    k.CylinderZ({0, boilerY, boilerFront + 0.72f}, r * 0.8f, 0.05f, sides, Shade(kDark, 1.4f));
    for (int i = 1; i <= 3; ++i)
        k.CylinderZ({0, boilerY, boilerBack + boilerLen * float(i) / 4.f}, r * 1.02f, 0.12f, sides,
                    band);
    k.CylinderY({0, boilerY + r + 0.35f, boilerFront + 0.3f}, 0.26f, 0.9f, sides, kDark);
    k.CylinderY({0, boilerY + r + 0.82f, boilerFront + 0.3f}, 0.34f, 0.14f, sides, kDark);
    k.CylinderY({0, boilerY + r + 0.12f, boilerBack + boilerLen * 0.5f}, 0.36f, 0.55f, sides, band);
    k.CylinderY({0, boilerY + r + 0.42f, boilerBack + boilerLen * 0.5f}, 0.27f, 0.12f, sides, band);
    k.CylinderY({0, boilerY + r + 0.12f, boilerBack + boilerLen * 0.2f}, 0.12f, 0.45f, 6, band);
    // Cylinders beside the smokebox (its lamp is a part of its own).
    for (float side : {-1.f, 1.f})
        k.CylinderZ({side * 1.1f, 1.35f, zFront - 1.3f}, 0.34f, 1.1f, sides, boiler);
    // Cab with side windows, front spectacle plate and an overhanging roof.
    const float cabZ = zBack + cabLen * 0.5f;
    const float cabTop = std::clamp(p.height, 3.6f, 4.4f);
    k.Box({0, (1.45f + cabTop) * 0.5f, cabZ}, {2.8f, cabTop - 1.45f, cabLen}, cabColor, 0, 0, true);
    for (float side : {-1.f, 1.f}) {
        const float x = side * 1.405f;
        k.Quad({x, 2.55f, cabZ - 0.8f}, {x, 2.55f, cabZ + 0.6f}, {x, 3.35f, cabZ + 0.6f},
               {x, 3.35f, cabZ - 0.8f}, {side, 0, 0}, p.windowColor);
        const float zp = zBack + cabLen + 0.005f;
        k.Quad({side * 0.55f, 2.7f, zp}, {side * 1.15f, 2.7f, zp}, {side * 1.15f, 3.3f, zp},
               {side * 0.55f, 3.3f, zp}, {0, 0, 1}, p.windowColor);
    }
    k.Box({0, cabTop + 0.06f, cabZ}, {3.0f, 0.12f, cabLen + 0.5f}, kDark);
    m.ComputeBounds();
    return m;
}

MeshData TrainShapes::Tender(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float len = std::clamp(p.length, 3.f, 12.f);
    const float top = std::clamp(p.height, 2.5f, 4.2f);
    k.Box({0, 1.0f, 0}, {1.3f, 0.8f, len - 0.3f}, kDark, 0, 0, true);
    k.Box({0, (1.4f + top) * 0.5f, 0}, {2.8f, top - 1.4f, len}, p.roofColor, 0, 0, true);
    for (float side : {-1.f, 1.f}) {
        k.Box({side * 1.41f, 1.9f, 0}, {0.02f, 0.12f, len - 0.6f}, p.stripeColor);
        k.Box({side * 1.46f, 1.42f, 0}, {0.05f, 0.22f, len}, p.accentColor);
    }
    // Coal heaped in the front part, the water filler behind it.
    k.Box({0, top + 0.15f, len * 0.12f}, {2.3f, 0.4f, len * 0.62f}, Vec4(0.08f, 0.08f, 0.09f, 1), 0,
          0, true);
    k.CylinderY({0, top + 0.12f, -len * 0.35f}, 0.35f, 0.24f, 8, kDark);
    m.ComputeBounds();
    return m;
}

MeshData TrainShapes::Bogie(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float base = std::clamp(p.length, 1.5f, 4.f);  // wheelbase
    const float r = std::clamp(p.radius, 0.3f, 1.f);
    const Vec4 frame = p.bodyColor;
    for (float side : {-1.f, 1.f}) {
        // Side frame outside the wheels, its axle boxes and springs.
        k.Box({side * 1.0f, r + 0.05f, 0}, {0.16f, 0.34f, base + 0.9f}, frame);
        k.Box({side * 1.0f, r + 0.3f, 0}, {0.2f, 0.16f, base * 0.55f}, frame);
        for (float end : {-0.5f, 0.5f}) {
            k.Box({side * 1.02f, r, end * base}, {0.24f, 0.3f, 0.36f}, Shade(frame, 0.7f));
            k.CylinderY({side * 1.0f, r + 0.32f, end * base * 0.55f}, 0.1f, 0.22f, 6, p.accentColor,
                        false);
        }
    }
    // Bolster across the middle carries the body.
    k.Box({0, r + 0.28f, 0}, {2.1f, 0.22f, 0.5f}, frame);
    m.ComputeBounds();
    return m;
}

MeshData TrainShapes::WheelSet(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float r = std::clamp(p.radius, 0.25f, 1.2f);
    const int sides = std::clamp(p.detail, 6, 20);
    const float tread = 0.14f;
    k.CylinderX({0, 0, 0}, 0.08f, 2 * kWheelHalfGauge + 0.3f, 6, kSteel);
    for (float side : {-1.f, 1.f}) {
        const float x = side * kWheelHalfGauge;
        k.CylinderX({x, 0, 0}, r, tread, sides, p.bodyColor);
        k.CylinderX({x - side * 0.08f, 0, 0}, r + 0.035f, 0.03f, sides, kSteel);  // flange
        // Spokes (count) or a single bar across the disc: the mark that shows the turn.
        const int spokes = std::clamp(p.count, 1, 12);
        for (int s = 0; s < spokes; ++s) {
            const float a = glm::pi<float>() * float(s) / float(spokes);
            Mat4 t = glm::translate(Mat4(1.f), Vec3(x + side * (tread * 0.5f + 0.012f), 0, 0));
            t = glm::rotate(t, a, Vec3(1, 0, 0));
            k.Box(glm::scale(t, Vec3(0.025f, 2 * r * 0.86f, r * 0.16f)), p.accentColor);
        }
        if (p.count >= 6) {
            // A steam driving wheel's counterweight.
            Mat4 t =
                glm::translate(Mat4(1.f), Vec3(x + side * (tread * 0.5f + 0.02f), -r * 0.55f, 0));
            k.Box(glm::scale(t, Vec3(0.04f, r * 0.4f, r * 0.9f)), p.bodyColor);
        }
    }
    m.ComputeBounds();
    return m;
}

MeshData TrainShapes::Pantograph(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float h = std::clamp(p.height, 0.6f, 2.2f);
    const Vec4 frame = p.bodyColor;
    const Vec4 insulator{0.85f, 0.35f, 0.25f, 1};
    for (float side : {-1.f, 1.f})
        for (float end : {-1.f, 1.f})
            k.CylinderY({side * 0.6f, 0.12f, end * 0.7f}, 0.07f, 0.24f, 6, insulator);
    k.Box({0, 0.28f, 0}, {1.4f, 0.08f, 1.7f}, frame);
    // The lower arm leans back, the upper arm forward to the pan head: a Z seen from the side.
    const float lowerLen = std::sqrt(h * 0.5f * h * 0.5f + 1.1f * 1.1f);
    const float lowerPitch = glm::degrees(std::atan2(1.1f, h * 0.5f));
    for (float side : {-0.35f, 0.35f}) {
        k.Box({side, 0.3f + h * 0.25f, -0.55f + 0.55f}, {0.05f, lowerLen, 0.05f}, frame, 0,
              -lowerPitch);
        k.Box({side * 0.5f, 0.3f + h * 0.75f, 0}, {0.04f, lowerLen, 0.04f}, frame, 0, lowerPitch);
    }
    k.Box({0, 0.3f + h, 0.55f}, {1.7f, 0.06f, 0.22f}, Vec4(0.2f, 0.2f, 0.22f, 1));
    m.ComputeBounds();
    return m;
}

MeshData TrainShapes::DoorLeaf(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float w = std::clamp(p.length, 0.3f, 1.5f);  // along the side (Z)
    const float h = std::clamp(p.height, 1.2f, 2.6f);
    const float t = 0.05f;
    k.Box({0, 0, 0}, {t, h, w}, p.bodyColor, 0, 0, true);
    for (float side : {-1.f, 1.f}) {
        const float x = side * (t * 0.5f + 0.005f);
        k.Quad({x, h * 0.05f, -w * 0.32f}, {x, h * 0.05f, w * 0.32f}, {x, h * 0.42f, w * 0.32f},
               {x, h * 0.42f, -w * 0.32f}, {side, 0, 0}, p.windowColor);
        k.Quad({x, -h * 0.5f + 0.02f, -w * 0.5f}, {x, -h * 0.5f + 0.02f, w * 0.5f},
               {x, -h * 0.5f + 0.12f, w * 0.5f}, {x, -h * 0.5f + 0.12f, -w * 0.5f}, {side, 0, 0},
               p.accentColor);
    }
    m.ComputeBounds();
    return m;
}

MeshData TrainShapes::Lamp(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float s = std::clamp(p.radius, 0.05f, 0.6f);
    k.Box({0, 0, -s * 0.3f}, {s * 2.2f, s * 1.6f, s * 0.6f}, p.bodyColor);
    k.Box({0, 0, s * 0.05f}, {s * 1.7f, s * 1.2f, s * 0.12f}, p.accentColor);
    m.ComputeBounds();
    return m;
}

MeshData TrainShapes::Grille(const ShapeParams& p) {
    MeshData m;
    ShapeKit k(m);
    const float len = std::clamp(p.length, 0.5f, 8.f);
    const float h = std::clamp(p.height, 0.3f, 2.f);
    const int slats = std::clamp(p.count, 2, 30);
    k.Box({0, 0, 0}, {0.04f, h, len}, p.accentColor);
    // Each slat a single face on either side: from outside the body only the
    // face is ever seen, and a diesel carries a few hundred of them.
    const float half = len / float(slats) * 0.225f, top = h * 0.46f;
    for (int i = 0; i < slats; ++i) {
        const float z = -len * 0.5f + len * (float(i) + 0.5f) / float(slats);
        for (float side : {-1.f, 1.f}) {
            const float x = side * 0.035f;
            k.Quad({x, -top, z - half}, {x, -top, z + half}, {x, top, z + half}, {x, top, z - half},
                   {side, 0, 0}, p.bodyColor);
        }
    }
    m.ComputeBounds();
    return m;
}

}  // namespace kv
