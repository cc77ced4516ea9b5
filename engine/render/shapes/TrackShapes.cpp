// Railway geometry along a piece layout.
//
// The decision to know: the line is sampled by distance along the rail,
// densely on curves (one sample per 1.5 degrees of turn) and sparsely on
// straights, and every stretch starts and ends on a piece boundary or a
// chunk boundary, so neighbouring chunks meet without gaps or cracks.
// Sleepers are three faces each (top and both long sides): nobody sees
// their ends or bottoms, and at 0.6 m spacing those faces would be a third
// of the whole line's triangles. It never reads the physics world; only the
// layout, so the mesh and the wheels can never disagree about the line.

#include "engine/render/shapes/TrackShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/shapes/SceneryShapes.h"
#include "engine/render/shapes/ShapeKit.h"

namespace kv {
namespace {

struct Frame {
    Vec3 p, t, r, u;  // position, tangent, right, up (u is square to t)
};

Frame FrameAt(const TrackLayout& layout, float s) {
    const TrackPose pose = TrackShapes::PoseAt(layout, s);
    Frame f;
    f.p = pose.position;
    f.t = pose.tangent;
    Vec3 flat(f.t.x, 0, f.t.z);
    if (glm::length(flat) < 1e-6f) flat = Vec3(0, 0, 1);
    f.r = glm::normalize(glm::cross(Vec3(0, 1, 0), flat));
    f.u = glm::normalize(glm::cross(f.t, f.r));
    return f;
}

// Distances to sample the stretch at: ends, piece joins, and enough in between.
std::vector<float> Samples(const TrackLayout& layout, float s0, float s1) {
    std::vector<float> out{s0};
    float start = 0;
    for (const TrackPiece& piece : layout.pieces) {
        const float end = start + piece.length;
        float curvature = 0;
        for (const TrackSegment& seg : piece.segments)
            curvature = std::max(curvature, std::abs(seg.curvature));
        const float step =
            curvature > 1e-6f ? std::clamp(glm::radians(1.5f) / curvature, 1.f, 12.f) : 24.f;
        const float a = std::max(start, s0), b = std::min(end, s1);
        if (b > a) {
            const int n = std::max(1, int(std::ceil((b - a) / step)));
            for (int i = 1; i <= n; ++i) out.push_back(a + (b - a) * float(i) / float(n));
        }
        start = end;
    }
    if (out.back() < s1 - 1e-4f) out.push_back(s1);
    return out;
}

// A strip along the samples with one edge of the cross-section profile.
void Strip(ShapeKit& k, const std::vector<Frame>& frames, Vec2 a, Vec2 b, const Vec4& color,
           bool aOnGround, bool bOnGround, float ground) {
    const Vec2 edge = b - a;
    Vec2 n2(edge.y, -edge.x);
    if (n2.y < 0 || (std::abs(n2.y) < 1e-6f && n2.x * (a.x + b.x) < 0)) n2 = -n2;
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const Frame& f0 = frames[i];
        const Frame& f1 = frames[i + 1];
        auto at = [&](const Frame& f, Vec2 q, bool onGround) {
            Vec3 p = f.p + f.r * q.x + f.u * q.y;
            if (onGround) p.y = ground;
            return p;
        };
        const Vec3 p0 = at(f0, a, aOnGround), p1 = at(f0, b, bOnGround), p2 = at(f1, b, bOnGround),
                   p3 = at(f1, a, aOnGround);
        const Vec3 n = f0.r * n2.x + f0.u * n2.y;
        if (glm::length(p1 - p0) < 1e-4f && glm::length(p2 - p3) < 1e-4f) continue;
        k.Quad(p0, p1, p2, p3, n, color);
    }
}

// The contact wire as a square tube, all four faces: the follow view sees it
// from above, the driver's view from below and ahead. Thick enough (9 cm) to
// cover a pixel a hundred metres out, so it reads as one unbroken line
// instead of a row of dots where a thinner strip falls between pixel centres.
void Wire(ShapeKit& k, const std::vector<Frame>& frames, float h, const Vec4& color) {
    constexpr float half = 0.045f;
    const Vec2 corners[4] = {
        {-half, h - half}, {half, h - half}, {half, h + half}, {-half, h + half}};
    for (int e = 0; e < 4; ++e) {
        const Vec2 a = corners[e], b = corners[(e + 1) % 4];
        const Vec2 mid = (a + b) * 0.5f - Vec2(0, h);
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const Frame& f0 = frames[i];
            const Frame& f1 = frames[i + 1];
            auto at = [&](const Frame& f, Vec2 q) { return f.p + f.r * q.x + f.u * q.y; };
            k.Quad(at(f0, a), at(f0, b), at(f1, b), at(f1, a), f0.r * mid.x + f0.u * mid.y, color);
        }
    }
}

Vec4 SleeperSideColor(const TrackStyle& style) {
    return Vec4(Vec3(style.sleeperColor) * 0.82f, 1);
}

// Keeps the stretch on the line; false when less than a millimetre of it is left.
bool ClampToLine(const TrackLayout& layout, float& s0, float& s1) {
    const float total = layout.Length();
    s0 = std::clamp(s0, 0.f, total);
    s1 = std::clamp(s1, s0, total);
    return s1 - s0 >= 1e-3f;
}

std::vector<Frame> FramesAlong(const TrackLayout& layout, float s0, float s1) {
    std::vector<Frame> frames;
    for (float s : Samples(layout, s0, s1)) frames.push_back(FrameAt(layout, s));
    return frames;
}

}  // namespace

TrackPose TrackShapes::PoseAt(const TrackLayout& layout, float s) {
    float start = 0;
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const TrackPiece& piece = layout.pieces[i];
        if (s <= start + piece.length || i + 1 == layout.pieces.size())
            return piece.Sample(s - start);
        start += piece.length;
    }
    return {};
}

TrackChunkMeshes TrackShapes::Chunk(const TrackLayout& layout, float s0, float s1,
                                    const TrackStyle& style) {
    TrackChunkMeshes out;
    if (!ClampToLine(layout, s0, s1)) return out;
    const float total = layout.Length();
    ShapeKit k(out.main);
    const std::vector<Frame> frames = FramesAlong(layout, s0, s1);

    // Rails: head top and both sides.
    const Vec4 railTop = Vec4(glm::min(Vec3(style.railColor) * 1.45f, Vec3(1)), 1);
    for (float side : {-1.f, 1.f}) {
        const float x = side * kRailHalfGauge;
        Strip(k, frames, {x - 0.036f, 0}, {x + 0.036f, 0}, railTop, false, false, 0);
        Strip(k, frames, {x - 0.036f, 0}, {x - 0.036f, -kRailDepth}, style.railColor, false, false,
              0);
        Strip(k, frames, {x + 0.036f, 0}, {x + 0.036f, -kRailDepth}, style.railColor, false, false,
              0);
    }
    // What is seen from afar as well: the bed, its embankment and the masts.
    MeshData bed;
    ShapeKit b(bed);
    // Ballast bed, and the embankment down to the ground where the line runs high.
    if (style.ballast) {
        const float top = kBedTop, foot = kBedFoot;
        Strip(b, frames, {-1.9f, top}, {1.9f, top}, style.ballastColor, false, false, 0);
        const Vec4 shoulder = Vec4(Vec3(style.ballastColor) * 0.9f, 1);
        Strip(b, frames, {-1.9f, top}, {-2.75f, foot}, shoulder, false, false, 0);
        Strip(b, frames, {1.9f, top}, {2.75f, foot}, shoulder, false, false, 0);
        b.Paint(0, Surface::Ballast);
        const auto bank = b.Mark();
        if (style.embankment) {
            // Only where some of the stretch stands clear of the ground.
            float highest = -1e9f;
            for (const Frame& f : frames)
                highest = std::max(highest, f.p.y + foot - style.groundHeight);
            if (highest > 0.05f) {
                float lowest = 1e9f;
                for (const Frame& f : frames)
                    lowest = std::min(lowest, f.p.y + foot - style.groundHeight);
                const float spread = std::max(0.f, highest) * 1.5f + 0.5f;
                Strip(b, frames, {-2.75f, foot}, {-2.75f - spread, foot}, style.embankmentColor,
                      false, true, style.groundHeight);
                Strip(b, frames, {2.75f, foot}, {2.75f + spread, foot}, style.embankmentColor,
                      false, true, style.groundHeight);
                (void)lowest;
            }
        }
        b.Paint(bank, Surface::Grass);
    }
    // Contact wire and masts.
    if (style.poleSpacing > 1) {
        const float h = style.wireHeight;
        const Vec4 wire(0.22f, 0.2f, 0.18f, 1);
        Wire(k, frames, h, wire);
        ShapeParams pole;
        pole.shape = ShapeKind::CatenaryPole;
        pole.height = h + 0.85f;
        pole.width = 3.3f;
        pole.bodyColor = style.poleColor;
        const MeshData mast = SceneryShapes::CatenaryPole(pole);
        const bool lastChunk = s1 >= total - 1e-3f;
        for (long k = long(std::ceil(s0 / style.poleSpacing - 1e-4f));; ++k) {
            const float s = float(k) * style.poleSpacing;
            if (!(s < s1 - 1e-3f || (lastChunk && s <= s1 + 1e-3f))) break;
            const Frame f = FrameAt(layout, s);
            const float side = style.poleSide >= 0 ? 1.f : -1.f;
            const Vec3 flat = glm::normalize(Vec3(f.t.x, 0, f.t.z));
            Mat4 m(1.f);
            m[0] = Vec4(-side * f.r, 0);
            m[1] = Vec4(0, 1, 0, 0);
            m[2] = Vec4(-side * flat, 0);
            m[3] = Vec4(f.p + f.r * side * 3.3f + Vec3(0, kBedFoot, 0), 1);
            bed.Append(mast, m);
        }
    }

    out.main.Append(bed, Mat4(1.f));
    out.far = std::move(bed);
    out.detail = Sleepers(layout, s0, s1, style);
    out.main.ComputeBounds();
    out.far.ComputeBounds();
    return out;
}

MeshData TrackShapes::Sleepers(const TrackLayout& layout, float s0, float s1,
                               const TrackStyle& style) {
    MeshData out;
    ClampToLine(layout, s0, s1);
    ShapeKit d(out);
    const float spacing = std::max(style.sleeperSpacing, 0.2f);
    // Counted by index, not by adding up spacings: a sum drifts, and a sleeper at a
    // stretch's edge would then be laid twice or not at all.
    for (long k = long(std::ceil(s0 / spacing - 1e-4f)); float(k) * spacing < s1 - 1e-4f; ++k) {
        const Frame f = FrameAt(layout, float(k) * spacing);
        const float y0 = -kRailDepth, y1 = -kRailDepth - kSleeperDepth;
        const Vec3 c = f.p;
        const Vec3 hw = f.r * kSleeperHalfLength, hd = f.t * 0.125f;
        const Vec3 top = f.u * y0, bottom = f.u * y1;
        d.Quad(c + top - hw - hd, c + top + hw - hd, c + top + hw + hd, c + top - hw + hd, f.u,
               style.sleeperColor);
        const Vec4 side = SleeperSideColor(style);
        d.Quad(c + top - hw + hd, c + top + hw + hd, c + bottom + hw + hd, c + bottom - hw + hd,
               f.t, side);
        d.Quad(c + top - hw - hd, c + top + hw - hd, c + bottom + hw - hd, c + bottom - hw - hd,
               -f.t, side);
    }
    out.ComputeBounds();
    return out;
}

MeshData TrackShapes::SleeperBand(const TrackLayout& layout, float s0, float s1,
                                  const TrackStyle& style) {
    MeshData out;
    if (!ClampToLine(layout, s0, s1)) return out;
    const std::vector<Frame> frames = FramesAlong(layout, s0, s1);
    ShapeKit k(out);
    // Seen from afar, along the line, the ballast between sleepers is hidden
    // behind the sleepers in front, and what shows is mostly their shaded sides
    // with a little of their tops: a strip lit from above in a shade between.
    const Vec4 shade = Vec4(Vec3(style.sleeperColor) * 0.86f, 1);
    Strip(k, frames, {-kSleeperHalfLength, -kRailDepth}, {kSleeperHalfLength, -kRailDepth}, shade,
          false, false, 0);
    out.ComputeBounds();
    return out;
}

}  // namespace kv
