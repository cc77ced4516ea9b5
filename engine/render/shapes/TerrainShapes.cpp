// The ground's relief along a stretch of line.
//
// The decisions to know:
// - The ground is one function of (x, z). Inside the corridor it is level
//   with the line's bed (so nothing standing by the rails floats or sinks);
//   beyond it the land has its own height, and a bank joins the two at a
//   fixed slope, so a line above the land stands on an embankment and one
//   below it runs in a cutting, both without being told which.
// - Every strip ends in the same cross-section at z = 0 and z = length (level
//   land out to 90 m, rising beyond): strips of different stretches can follow
//   each other in any order without a step. Hills and features fade out
//   before the ends.
// - The grid's columns sit at fixed distances from the line (a few more at
//   the corridor's edge) and its rows at fixed spacing plus every feature's
//   edges, so two chunks, or two stretches, share their boundary vertices
//   exactly and never crack apart; the far look only spaces the rows wider.
// - Objects stand on the mesh, not on the function: MeshHeight interpolates
//   the grid the way the triangles do, and the generators mirror it.

#include "engine/render/shapes/TerrainShapes.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

float SmoothBetween(float a, float b, float v) {
    return b > a ? Smooth((v - a) / (b - a)) : (v >= b ? 1.f : 0.f);
}

// 1 between from and to, falling to 0 over `ramp` metres on either side.
float Fade(const TerrainFeature& f, float z, bool linear) {
    const float r = std::max(f.ramp, 0.01f);
    float t = 1;
    if (z < f.from) t = 1 - (f.from - z) / r;
    if (z > f.to) t = 1 - (z - f.to) / r;
    t = std::clamp(t, 0.f, 1.f);
    return linear ? t : Smooth(t);
}

// The cross-section every strip starts and ends with: level land out to 90 m
// from the line, then rising to the valley's sides.
float EdgeRise(float d) {
    return 6.f * SmoothBetween(90.f, 170.f, d) + std::max(0.f, d - 170.f) * 0.04f;
}

// The hills' shape: between 0.1 and 1, never a hole under the level land.
float Rolling(float x, float z, float seed) {
    return 0.55f + 0.3f * std::sin(0.021f * x + 1.7f * seed) * std::sin(0.017f * z + 2.3f * seed) +
           0.15f * std::sin(0.043f * x + 0.031f * z + 0.9f * seed);
}

constexpr float kLevelEdge = 1.5f;  // a level band's ramp along the line's bed

constexpr float kColumnOffsets[] = {8.f,   16.f,  28.f,  44.f,  64.f,  90.f,  125.f, 165.f,
                                    210.f, 270.f, 340.f, 430.f, 550.f, 700.f, 900.f, 1200.f};

// Index of the interval [v[i], v[i+1]] holding x (clamped to the ends).
std::size_t Interval(const std::vector<float>& v, float x) {
    if (v.size() < 2) return 0;
    const auto it = std::upper_bound(v.begin(), v.end(), x);
    std::size_t i = it == v.begin() ? 0 : std::size_t(it - v.begin()) - 1;
    return std::min(i, v.size() - 2);
}

Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

}  // namespace

float TerrainShapes::CentreX(const TerrainParams& p, float z) {
    if (!(p.shiftTo > p.shiftFrom)) return 0;
    const float t = std::clamp((z - p.shiftFrom) / (p.shiftTo - p.shiftFrom), 0.f, 1.f);
    // Two equal arcs: a parabola out of the first straight, its mirror into the next.
    const float s = t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    return p.shiftOffset * s;
}

float TerrainShapes::Height(const TerrainParams& p, float x, float z) {
    const float u = x - CentreX(p, z);
    const float d = std::abs(u);
    const float flat = u < 0 ? p.flatLeft : p.flatRight;
    const float ends = SmoothBetween(0.f, 60.f, z) * SmoothBetween(0.f, 60.f, p.length - z);
    float land =
        EdgeRise(d) + p.hills * ends * SmoothBetween(flat, flat + 50.f, d) * Rolling(x, z, p.seed);
    float line = 0;
    float steep = 0;
    for (const TerrainFeature& f : p.features) {
        switch (f.kind) {
            case TerrainFeatureKind::Mound:
                land += f.height * Fade(f, z, false);
                break;
            case TerrainFeatureKind::Mountain: {
                const float m = Fade(f, z, false);
                land += f.height * m * (0.85f + 0.15f * std::sin(0.05f * x + p.seed));
                steep = std::max(steep, m);
                break;
            }
            case TerrainFeatureKind::Valley:
                land -= f.height * Fade(f, z, false);
                if (z >= f.from && z <= f.to) line -= f.height;
                break;
            case TerrainFeatureKind::Rise:
                line += f.height * Fade(f, z, true);
                break;
            default:
                break;
        }
    }
    for (const TerrainFeature& f : p.features) {
        if (f.kind == TerrainFeatureKind::Sea) {
            const float a = Fade(f, z, false) *
                            SmoothBetween(f.width, f.width + std::max(f.ramp, 1.f), u * f.side);
            land = land * (1 - a) - f.height * a;
        }
    }
    for (const TerrainFeature& f : p.features) {
        if (f.kind == TerrainFeatureKind::Level) {
            land = Lerp(land, f.height, Fade(f, z, false));
            // The bed meets the band's level only under the road itself, so the
            // ballast shows up to the road's edge instead of being grassed over.
            TerrainFeature edge = f;
            edge.ramp = std::min(f.ramp, kLevelEdge);
            line = Lerp(line, f.height, Fade(edge, z, false));
        }
    }
    if (d <= p.corridor) return line;
    // The bank: as wide as its height times the run, turning to a rock wall
    // only where a mountain stands at its full height.
    const float rise = land - line;
    const float width = std::max(p.bankRun, 0.05f) * (1 - 0.95f * steep * steep) * std::abs(rise);
    const float t = width < 1e-3f ? 1.f : std::clamp((d - p.corridor) / width, 0.f, 1.f);
    return line + rise * t;
}

namespace {

// Every column the grid may have, before the level ones are dropped.
std::vector<float> AllColumns(const TerrainParams& p) {
    const float c = std::max(p.corridor, 0.f);
    std::vector<float> out;
    for (float side : {-1.f, 1.f}) {
        const float extent = std::max(side < 0 ? p.left : p.right, c + 3.f);
        std::vector<float> offs{c, c + 0.6f, c + 2.f};
        for (float o : kColumnOffsets)
            if (o > c + 2.5f && o < extent - 5.f) offs.push_back(o);
        offs.push_back(extent);
        for (float o : offs) out.push_back(side * o);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

std::vector<float> TerrainShapes::Columns(const TerrainParams& p) {
    const std::vector<float> all = AllColumns(p);
    TerrainParams fine = p;
    fine.coarse = false;
    const std::vector<float> rows = Rows(fine);
    // Heights of every grid point, row by row.
    std::vector<float> h(rows.size() * all.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float cx = CentreX(p, rows[i]);
        for (std::size_t j = 0; j < all.size(); ++j)
            h[i * all.size() + j] = Height(p, cx + all[j], rows[i]);
    }
    // Level land between level land is one quad as well as many: a column goes
    // when it and its neighbours (the last kept one and the next) stand at one
    // height in every row. Each row is then level across the merged cell, so
    // the surface is the same to the millimetre.
    std::vector<float> kept{all.front()};
    std::size_t last = 0;
    for (std::size_t j = 1; j + 1 < all.size(); ++j) {
        bool level = true;
        for (std::size_t i = 0; i < rows.size() && level; ++i) {
            const float* r = &h[i * all.size()];
            level = std::abs(r[j] - r[last]) < 1e-4f && std::abs(r[j + 1] - r[j]) < 1e-4f;
        }
        if (level) continue;
        kept.push_back(all[j]);
        last = j;
    }
    if (all.size() > 1) kept.push_back(all.back());
    return kept;
}

TerrainGrid TerrainShapes::Grid(const TerrainParams& p) {
    return {Rows(p), Columns(p)};
}

std::vector<float> TerrainShapes::Rows(const TerrainParams& p) {
    const float len = std::clamp(p.length, 1.f, 20000.f);
    const float step = std::clamp(p.rowSpacing, 2.f, 200.f) * (p.coarse ? 3.f : 1.f);
    std::vector<float> rows;
    for (int k = 0; float(k) * step < len; ++k) rows.push_back(float(k) * step);
    rows.push_back(len);
    for (const TerrainFeature& f : p.features) {
        for (float z : {f.from - f.ramp, f.from, f.to, f.to + f.ramp}) rows.push_back(z);
        // A valley's corridor drops at its ends: a row just outside keeps the bed level up to it.
        if (f.kind == TerrainFeatureKind::Valley)
            for (float z : {f.from - 0.25f, f.to + 0.25f}) rows.push_back(z);
        if (f.kind == TerrainFeatureKind::Level)
            for (float z :
                 {f.from - std::min(f.ramp, kLevelEdge), f.to + std::min(f.ramp, kLevelEdge)})
                rows.push_back(z);
    }
    std::vector<float> out;
    std::sort(rows.begin(), rows.end());
    for (float z : rows) {
        if (!std::isfinite(z) || z < 0 || z > len) continue;
        if (!out.empty() && z - out.back() < 0.1f) continue;
        out.push_back(z);
    }
    return out;
}

float TerrainShapes::MeshHeight(const TerrainParams& p, float x, float z) {
    return MeshHeight(p, Grid(p), x, z);
}

float TerrainShapes::MeshHeight(const TerrainParams& p, const TerrainGrid& grid, float x, float z) {
    const std::vector<float>& rows = grid.rows;
    const std::vector<float>& cols = grid.columns;
    if (rows.size() < 2 || cols.size() < 2) return Height(p, x, z);
    const std::size_t i = Interval(rows, z);
    const float z0 = rows[i], z1 = rows[i + 1];
    const float t = std::clamp((z - z0) / (z1 - z0), 0.f, 1.f);
    const float c0 = CentreX(p, z0), c1 = CentreX(p, z1);
    const float u = x - Lerp(c0, c1, t);
    const std::size_t j = Interval(cols, u);
    const float s = std::clamp((u - cols[j]) / (cols[j + 1] - cols[j]), 0.f, 1.f);
    const float a = Height(p, c0 + cols[j], z0), b = Height(p, c0 + cols[j + 1], z0);
    const float c = Height(p, c1 + cols[j + 1], z1), d = Height(p, c1 + cols[j], z1);
    // The quad's two triangles meet on its diagonal from (j, i) to (j + 1, i + 1).
    if (s >= t) return a + (b - a) * (s - t) + (c - a) * t;
    return a + (c - a) * s + (d - a) * (t - s);
}

MeshData TerrainShapes::Chunk(const TerrainParams& p, float z0, float z1) {
    MeshData m;
    // The chunk's own ends are rows too, so chunks cut anywhere still meet.
    const float len = std::clamp(p.length, 1.f, 20000.f);
    z0 = std::clamp(z0, 0.f, len);
    z1 = std::clamp(z1, z0, len);
    std::vector<float> rows{z0};
    for (float z : Rows(p))
        if (z > z0 + 0.05f && z < z1 - 0.05f) rows.push_back(z);
    rows.push_back(z1);
    const std::vector<float> cols = Columns(p);
    if (rows.size() < 2 || cols.size() < 2) return m;
    const std::size_t nc = cols.size();
    // Sand on a shore: from just under the level ground by the sea, from a
    // little above the water in a river's valley.
    float shore = -0.6f;
    for (const TerrainFeature& f : p.features)
        if (f.kind == TerrainFeatureKind::Valley) shore = std::min(shore, 2.5f - f.height);
    for (float z : rows) {
        const float cx = CentreX(p, z);
        for (float u : cols) {
            const float x = cx + u;
            const float h = Height(p, x, z);
            // Normals from the function's slope over a metre and a half: smooth
            // light over the hills, a crease only where the bank meets the land.
            constexpr float e = 1.5f;
            const float dx = Height(p, x + e, z) - Height(p, x - e, z);
            const float dz = Height(p, x, z + e) - Height(p, x, z - e);
            const Vec3 n = glm::normalize(Vec3(-dx, 2.f * e, -dz));
            const float steep = 1.f - n.y;
            Vec4 col = Mix(p.grass, p.grassHigh, SmoothBetween(0.f, 14.f, h));
            col = Mix(col, p.sand, 1.f - SmoothBetween(shore - 1.4f, shore, h));
            col = Mix(col, p.earth, SmoothBetween(0.1f, 0.3f, steep));
            col = Mix(col, p.rock, SmoothBetween(0.35f, 0.6f, steep));
            col = Mix(col, p.snow,
                      SmoothBetween(33.f, 38.f, h) * (1 - SmoothBetween(0.3f, 0.5f, steep)));
            // A faint patchiness, so wide slopes do not read as one flat sheet.
            const float patch = 0.96f + 0.08f * (0.5f + 0.5f * std::sin(0.11f * x + 0.07f * z) *
                                                            std::sin(0.05f * x - 0.13f * z));
            col = Vec4(glm::min(Vec3(col) * patch, Vec3(1)), 1);
            MeshVertex v;
            v.position = Vec3(x, h, z);
            v.normal = n;
            v.color = col;
            v.uv = Vec2(x, z);  // a metre a unit, for a ground texture
            m.vertices.push_back(v);
        }
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (std::size_t j = 0; j + 1 < nc; ++j) {
            const auto a = std::uint32_t(i * nc + j), b = a + 1, c = std::uint32_t(a + nc + 1),
                       d = std::uint32_t(a + nc);
            // Counter-clockwise seen from above, z ahead and x to the right.
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    m.ComputeBounds();
    return m;
}

}  // namespace kv
