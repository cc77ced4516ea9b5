// The surfaces' pictures, made from integer hashes (never the random
// generator or the clock), so every machine makes the same texels.
//
// Each picture is a field of factors round 1 (stored as 128) that the lit
// colour is multiplied by, and every one is scaled at the end so its mean
// brightness is exactly 1: the material keeps its colour where the picture is
// too small to see, and the content's colours need no retuning for it. The
// noise wraps at the picture's edge, so the tiles join without a seam.

#include "engine/render/Surfaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/scene/Reflection.h"

namespace kv {
namespace {

[[maybe_unused]] const bool kSurfaceEnum = RegisterEnum<Surface>();

constexpr int N = SurfaceTextures::kSize;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// 0..1 from a lattice point.
float Rand(int x, int y, std::uint32_t seed) {
    return float(Hash(std::uint32_t(x), std::uint32_t(y), seed) & 0xffffffu) / 16777216.f;
}

int Wrap(int i, int period) {
    return ((i % period) + period) % period;
}

// Smooth value noise, `cells` lattice cells across the picture, wrapping at its edge.
float Value(float px, float py, int cells, std::uint32_t seed) {
    const float x = px * float(cells) / float(N), y = py * float(cells) / float(N);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return Rand(Wrap(i, cells), Wrap(j, cells), seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves of value noise from `cells` up, 0..1.
float Fbm(float px, float py, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += Value(px, py, cells << o, seed + std::uint32_t(o) * 17u) * amp;
        total += amp;
        amp *= 0.5f;
    }
    return sum / total;
}

// Cells of stones: the distance to the nearest and second nearest jittered
// point of a `cells` x `cells` grid (in cell sizes) and the nearest's id.
struct Stones {
    float f1, f2;
    int id;
};
Stones Worley(float px, float py, int cells, std::uint32_t seed) {
    const float size = float(N) / float(cells);
    const float x = px / size, y = py / size;
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    Stones s{1e9f, 1e9f, 0};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
            const float fx = float(gx) + 0.15f + 0.7f * Rand(wx, wy, seed);
            const float fy = float(gy) + 0.15f + 0.7f * Rand(wx, wy, seed + 1);
            const float d = std::hypot(fx - x, fy - y);
            if (d < s.f1) {
                s.f2 = s.f1;
                s.f1 = d;
                s.id = wy * cells + wx;
            } else if (d < s.f2) {
                s.f2 = d;
            }
        }
    return s;
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// The factor (1 = the material's colour) at texel (x, y); y is v, across the
// courses and rows, x is u, along them.
Vec3 Texel(Surface s, int xi, int yi) {
    const float x = float(xi) + 0.5f, y = float(yi) + 0.5f;
    switch (s) {
        case Surface::None:
            return Vec3(1);
        case Surface::Grass: {
            // Patches of lusher and drier grass, and a speckle of blades.
            const float patch = Fbm(x, y, 4, 3, 11);
            const float dry = Value(x, y, 3, 12) - 0.5f;
            const float blades = Rand(xi, yi, 13) - 0.5f;
            const float l = 0.78f + 0.44f * patch + 0.22f * blades;
            return Vec3(l * (1 + 0.16f * dry), l, l * (1 - 0.2f * dry));
        }
        case Surface::Ballast: {
            // Stones about 9 cm across, each its own shade, dark gaps between.
            const Stones st = Worley(x, y, 16, 21);
            const float shade = 0.72f + 0.56f * Rand(st.id, 0, 22);
            const float warm = (Rand(st.id, 1, 22) - 0.5f) * 0.12f;
            const float gap = Smooth(0.02f, 0.16f, st.f2 - st.f1);
            const float grain = 0.94f + 0.12f * Rand(xi, yi, 23);
            const float l = shade * (0.35f + 0.65f * gap) * grain * (0.9f + 0.2f * (1 - st.f1));
            return Vec3(l * (1 + warm), l, l * (1 - warm));
        }
        case Surface::Crops: {
            // Five rows across, along u: plants in clumps over darker soil.
            const float row = 0.5f + 0.5f * std::cos(2 * glm::pi<float>() * 5 * y / float(N));
            const float clumps = Fbm(x, y, 16, 2, 31);
            const float plant = Smooth(0.3f, 0.55f, row * (0.75f + 0.5f * clumps));
            const float speck = Rand(xi, yi, 32) - 0.5f;
            const Vec3 soil(0.62f, 0.5f, 0.42f);
            const Vec3 leaves(1.05f + 0.2f * clumps, 1.2f + 0.2f * clumps, 0.95f);
            return glm::mix(soil, leaves, plant) * (1 + 0.12f * speck);
        }
        case Surface::Brick: {
            // Sixteen courses of four bricks, every other course half a brick on.
            const int course = yi / 8;
            const int shifted = xi + (course % 2) * 16;
            const int brick = (shifted / 32) % 4;
            const bool mortar = yi % 8 == 0 || shifted % 32 == 0;
            if (mortar) return Vec3(1.38f, 1.36f, 1.3f) * (0.95f + 0.1f * Rand(xi, yi, 41));
            const float b = Rand(brick, course, 42);
            const float l = 0.82f + 0.26f * b + 0.08f * (Rand(xi, yi, 43) - 0.5f);
            return Vec3(l * (1 + 0.05f * (b - 0.5f)), l, l * (1 - 0.08f * (b - 0.5f)));
        }
        case Surface::Render: {
            const float l = 0.93f + 0.12f * Fbm(x, y, 8, 3, 51) + 0.06f * (Rand(xi, yi, 52) - 0.5f);
            return Vec3(l);
        }
        case Surface::RoofTiles: {
            // Courses of tiles 25 cm deep along u, each tile rounded across,
            // a dark seam where one course laps over the next.
            const int course = yi / 16;
            const int shifted = xi + (course % 2) * 8;
            const int tile = (shifted / 16) % 8;
            const float across = float(shifted % 16) / 16.f;
            const float down = float(yi % 16) / 16.f;
            const float round = 0.88f + 0.2f * std::sin(across * glm::pi<float>());
            const float seam = down < 0.12f ? 0.55f : 1.f;
            const float l =
                round * seam * (0.86f + 0.26f * Rand(tile, course, 61)) * (0.9f + 0.2f * down);
            return Vec3(l);
        }
        case Surface::Asphalt: {
            const float l = 0.9f + 0.16f * Fbm(x, y, 4, 3, 71) + 0.28f * (Rand(xi, yi, 72) - 0.5f);
            return Vec3(l);
        }
        case Surface::Paving: {
            // Slabs of half a metre, each a little different, with joints.
            const bool joint = xi % 32 == 0 || yi % 32 == 0;
            if (joint) return Vec3(0.66f);
            const float slab = Rand(xi / 32, yi / 32, 81);
            const float l = 0.92f + 0.16f * slab + 0.08f * (Rand(xi, yi, 82) - 0.5f);
            return Vec3(l);
        }
        case Surface::Wood: {
            // Eight planks across, grain running along u.
            const int plank = yi / 16;
            if (yi % 16 == 0) return Vec3(0.55f);
            const float grain = Value(x * 0.25f, y * 4.f, 16, 91);
            const float l = (0.84f + 0.3f * Rand(plank, 0, 92)) * (0.86f + 0.28f * grain);
            return Vec3(l * 1.02f, l, l * 0.97f);
        }
        case Surface::Concrete: {
            const bool joint = xi == 0 || yi == 0;
            const float l =
                (0.9f + 0.16f * Fbm(x, y, 4, 3, 101) + 0.1f * (Rand(xi, yi, 102) - 0.5f)) *
                (joint ? 0.8f : 1.f);
            return Vec3(l);
        }
    }
    return Vec3(1);
}

}  // namespace

float SurfaceTextures::TileMetres(Surface s) {
    // None, grass, ballast, crops (five rows), brick (sixteen courses), render,
    // roof tiles (twelve courses), asphalt, paving, wood, concrete.
    static constexpr float kMetres[kCount] = {1, 6, 1.5f, 4, 2.6f, 3, 3, 4, 2, 2, 4};
    const int i = int(s);
    return i >= 0 && i < kCount ? kMetres[i] : 1.f;
}

TextureData SurfaceTextures::Make(Surface s) {
    std::vector<Vec3> f(std::size_t(N) * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) f[std::size_t(y * N + x)] = Texel(s, x, y);
    // Mean brightness 1, so the material's colour is what shows from afar.
    double sum = 0;
    for (const Vec3& c : f) sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const float norm = sum > 0 ? float(double(f.size()) / sum) : 1.f;
    TextureData t{N, N, {}};
    t.rgba.resize(std::size_t(N) * N * 4);
    for (std::size_t i = 0; i < f.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            t.rgba[i * 4 + std::size_t(c)] =
                std::uint8_t(std::clamp(int(std::lround(f[i][c] * norm * 128.f)), 0, 255));
        t.rgba[i * 4 + 3] = 255;
    }
    return t;
}

std::vector<TextureData> SurfaceTextures::MipChain(const TextureData& level0) {
    std::vector<TextureData> chain;
    const int n = level0.width;
    if (n <= 0 || level0.height != n || (n & (n - 1)) != 0 ||
        level0.rgba.size() != std::size_t(n) * std::size_t(n) * 4)
        return chain;
    chain.push_back(level0);
    while (chain.back().width > 1) {
        const TextureData& big = chain.back();
        const int h = big.width / 2;
        TextureData small{h, h, std::vector<std::uint8_t>(std::size_t(h) * h * 4)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < h; ++x)
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int bx, int by) {
                        return int(big.rgba[(std::size_t(by) * big.width + bx) * 4 + c]);
                    };
                    const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                    at(2 * x + 1, 2 * y + 1);
                    small.rgba[(std::size_t(y) * h + x) * 4 + c] = std::uint8_t((sum + 2) / 4);
                }
        chain.push_back(std::move(small));
    }
    return chain;
}

Vec2 SurfaceUv(const Vec3& position, const Vec3& normal) {
    const float len = glm::length(normal);
    const Vec3 n = len > 1e-6f ? normal / len : Vec3(0, 1, 0);
    if (std::abs(n.y) >= 0.7071f) return {position.z, position.x};
    // The face's level line: square to the normal, in the ground's plane.
    const Vec2 h = glm::normalize(Vec2(n.x, n.z));
    return {glm::dot(Vec2(position.x, position.z), Vec2(-h.y, h.x)), position.y};
}

void PaintSurface(MeshData& mesh, std::size_t firstVertex, Surface surface, SurfaceFaces faces) {
    for (std::size_t i = firstVertex; i < mesh.vertices.size(); ++i) {
        MeshVertex& v = mesh.vertices[i];
        if (faces != SurfaceFaces::All) {
            const float len = glm::length(v.normal);
            const bool top = len > 1e-6f && v.normal.y / len >= 0.7071f;
            if (top != (faces == SurfaceFaces::Tops)) continue;
        }
        if (surface != Surface::None) mesh.surfaced = true;
        v.surface = float(int(surface));
        v.uv = SurfaceUv(v.position, v.normal);
    }
}

void PaintGlow(MeshData& mesh, std::size_t firstVertex, float glow) {
    const float g = std::isfinite(glow) ? std::clamp(glow, 0.f, 1.f) : 0.f;
    for (std::size_t i = firstVertex; i < mesh.vertices.size(); ++i) mesh.vertices[i].glow = g;
}

float SkyDarkness(const Vec3& skyTop) {
    const float luminance = 0.2126f * skyTop.r + 0.7152f * skyTop.g + 0.0722f * skyTop.b;
    return 1.f - Smooth(0.08f, 0.34f, luminance);
}

float GlowAmount(float vertexGlow, float nightGlow, float steadyGlow, float darkness) {
    const float lamp = std::max(vertexGlow, nightGlow);
    return std::clamp(std::max(lamp * darkness, steadyGlow), 0.f, 1.f);
}

}  // namespace kv
