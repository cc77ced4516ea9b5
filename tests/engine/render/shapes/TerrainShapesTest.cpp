// The ground's relief: level where the line and its furniture stand, banks no
// steeper than their run, strips that meet their neighbours without a crack
// (chunk to chunk, near look to far look, one stretch to the next in any
// order), and a MeshHeight that is the height of the triangles drawn, since
// everything placed on the ground is placed by it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/internal/TerrainMesh.h"
#include "engine/render/shapes/TerrainShapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kvtest {
namespace {

using kv::TerrainFeature;
using kv::TerrainFeatureKind;
using kv::TerrainParams;
using kv::TerrainShapes;

TerrainFeature Feature(TerrainFeatureKind kind, float from, float to, float ramp, float height,
                       float side = 1, float width = 0) {
    TerrainFeature f;
    f.kind = kind;
    f.from = from;
    f.to = to;
    f.ramp = ramp;
    f.height = height;
    f.side = side;
    f.width = width;
    return f;
}

TerrainParams Plain(float hills = 14, float seed = 3) {
    TerrainParams p;
    p.corridor = 4.5f;
    p.flatLeft = 30;
    p.flatRight = 40;
    p.hills = hills;
    p.seed = seed;
    return p;
}

struct Stretch {
    const char* name;
    TerrainParams p;
};

// One of each kind of stretch the lines lay.
std::vector<Stretch> Stretches() {
    std::vector<Stretch> out;
    out.push_back({"plain", Plain()});
    TerrainParams valley = Plain(14, 7);
    valley.features = {Feature(TerrainFeatureKind::Valley, 100, 200, 45, 7)};
    out.push_back({"valley", valley});
    TerrainParams mountain = Plain(10, 6);
    mountain.corridor = 4.6f;
    mountain.features = {Feature(TerrainFeatureKind::Mountain, 75, 225, 55, 38)};
    out.push_back({"mountain", mountain});
    TerrainParams sea = Plain(12, 2);
    sea.features = {Feature(TerrainFeatureKind::Sea, 40, 260, 40, 4, -1, 22)};
    out.push_back({"sea", sea});
    TerrainParams hill = Plain(12, 9);
    hill.corridor = 4;
    hill.features = {Feature(TerrainFeatureKind::Rise, 120, 180, 120, 1.44f),
                     Feature(TerrainFeatureKind::Mound, 80, 220, 55, 7)};
    out.push_back({"hill", hill});
    TerrainParams curve = Plain(10, 8);
    curve.shiftFrom = 50;
    curve.shiftTo = 250;
    curve.shiftOffset = 20;
    out.push_back({"curve", curve});
    TerrainParams crossing = Plain(16, 3);
    crossing.features = {Feature(TerrainFeatureKind::Level, 176.5f, 183.5f, 8, 0.405f)};
    out.push_back({"crossing", crossing});
    return out;
}

// The level the line's bed has at z (what the corridor must be).
float LineLevel(const TerrainParams& p, float z) {
    return TerrainShapes::Height(p, TerrainShapes::CentreX(p, z), z);
}

TEST(TerrainShapesTest, TheCorridorIsLevelWithTheLineAndNeverAboveIt) {
    for (const Stretch& s : Stretches()) {
        SCOPED_TRACE(s.name);
        for (float z = 0; z <= s.p.length; z += 2.5f) {
            const float line = LineLevel(s.p, z);
            const float cx = TerrainShapes::CentreX(s.p, z);
            for (float u = -s.p.corridor; u <= s.p.corridor; u += 0.5f) {
                ASSERT_NEAR(TerrainShapes::Height(s.p, cx + u, z), line, 1e-4f) << z << " " << u;
                // The drawn ground too: between rows it must not bulge over the bed.
                ASSERT_LE(TerrainShapes::MeshHeight(s.p, cx + u, z), line + 0.02f) << z << " " << u;
            }
        }
    }
}

TEST(TerrainShapesTest, FeaturesShapeTheLineWhereTheySayAndNowhereElse) {
    const std::vector<Stretch> all = Stretches();
    auto find = [&](const std::string& n) {
        for (const Stretch& s : all)
            if (n == s.name) return s.p;
        return TerrainParams();
    };
    // Valley: the bed is level before the bridge, at the river's bed under it.
    EXPECT_FLOAT_EQ(LineLevel(find("valley"), 99.f), 0.f);
    EXPECT_FLOAT_EQ(LineLevel(find("valley"), 150.f), -7.f);
    // The land beside the embankment has fallen most of the way by the bank.
    EXPECT_LT(TerrainShapes::Height(find("valley"), 40, 95), -5.f);
    // Rise: the bed follows the rails' grade exactly (1.2 % up, level, down).
    EXPECT_NEAR(LineLevel(find("hill"), 60), 0.72f, 1e-4f);
    EXPECT_NEAR(LineLevel(find("hill"), 150), 1.44f, 1e-4f);
    EXPECT_NEAR(LineLevel(find("hill"), 240), 0.72f, 1e-4f);
    // Mountain: the corridor stays open; the land beside it stands tall.
    EXPECT_FLOAT_EQ(LineLevel(find("mountain"), 150), 0.f);
    EXPECT_GT(TerrainShapes::Height(find("mountain"), 20, 150), 30.f);
    // Sea: below the water on its side, dry land on the other.
    EXPECT_LT(TerrainShapes::Height(find("sea"), -80, 150), -3.9f);
    EXPECT_GE(TerrainShapes::Height(find("sea"), 80, 150), 0.f);
    // Level band: the road's level, right across the strip.
    for (float x : {-190.f, -60.f, 0.f, 60.f, 190.f})
        EXPECT_NEAR(TerrainShapes::Height(find("crossing"), x, 180), 0.405f, 1e-4f) << x;
    // Curve: the corridor follows the S-curve out to its 20 m offset.
    EXPECT_FLOAT_EQ(TerrainShapes::CentreX(find("curve"), 0), 0.f);
    EXPECT_FLOAT_EQ(TerrainShapes::CentreX(find("curve"), 150), 10.f);
    EXPECT_FLOAT_EQ(TerrainShapes::CentreX(find("curve"), 300), 20.f);
}

TEST(TerrainShapesTest, BanksAreNoSteeperThanTheirRunOutsideRock) {
    for (const Stretch& s : Stretches()) {
        if (std::string(s.name) == "mountain") continue;
        SCOPED_TRACE(s.name);
        const float limit = 1.f / s.p.bankRun;
        for (float z = 5; z < s.p.length; z += 7.5f) {
            const float cx = TerrainShapes::CentreX(s.p, z);
            for (float side : {-1.f, 1.f}) {
                float last = TerrainShapes::Height(s.p, cx + side * s.p.corridor, z);
                for (float d = s.p.corridor + 0.25f; d < s.p.corridor + 30; d += 0.25f) {
                    const float h = TerrainShapes::Height(s.p, cx + side * d, z);
                    // The land's own roll adds a little to the bank's run.
                    ASSERT_LE(std::abs(h - last) / 0.25f, limit * 1.15f) << z << " " << d;
                    last = h;
                }
            }
        }
    }
}

TEST(TerrainShapesTest, EveryStretchEndsInTheSameCrossSectionSoAnyCanFollowAny) {
    const std::vector<Stretch> all = Stretches();
    for (const Stretch& a : all)
        for (const Stretch& b : all) {
            SCOPED_TRACE(std::string(a.name) + " then " + b.name);
            // b starts where a's line ends, shifted sideways with it.
            const float shift = TerrainShapes::CentreX(a.p, a.p.length);
            for (float u = -200; u <= 200; u += 1.25f) {
                const float end = TerrainShapes::MeshHeight(a.p, shift + u, a.p.length);
                const float start = TerrainShapes::MeshHeight(b.p, u, 0);
                ASSERT_NEAR(end, start, 0.01f) << u;
            }
        }
}

// The height of the mesh's triangles under (x, z), found by brute force.
float TriangleHeight(const kv::MeshData& m, float x, float z) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const kv::Vec3 a = m.vertices[m.indices[i]].position;
        const kv::Vec3 b = m.vertices[m.indices[i + 1]].position;
        const kv::Vec3 c = m.vertices[m.indices[i + 2]].position;
        const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(det) < 1e-9f) continue;
        const float l1 = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
        const float l2 = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
        if (l1 < -1e-4f || l2 < -1e-4f || l1 + l2 > 1 + 1e-4f) continue;
        return a.y + l1 * (b.y - a.y) + l2 * (c.y - a.y);
    }
    return std::numeric_limits<float>::quiet_NaN();
}

TEST(TerrainShapesTest, MeshHeightIsTheHeightOfTheTrianglesDrawn) {
    for (const Stretch& s : Stretches()) {
        SCOPED_TRACE(s.name);
        const kv::MeshData m = TerrainShapes::Chunk(s.p, 60, 240);
        ASSERT_TRUE(m.IsValid());
        for (float z = 61.3f; z < 239; z += 17.1f)
            for (float x = -150.7f; x < 150; x += 13.9f) {
                const float expected = TriangleHeight(m, x, z);
                ASSERT_FALSE(std::isnan(expected)) << x << " " << z;
                EXPECT_NEAR(TerrainShapes::MeshHeight(s.p, x, z), expected, 2e-3f) << x << " " << z;
            }
    }
}

// The vertices of a chunk's first and last rows, keyed by position.
std::vector<kv::Vec3> RowAt(const kv::MeshData& m, float z) {
    std::vector<kv::Vec3> row;
    for (const kv::MeshVertex& v : m.vertices)
        if (std::abs(v.position.z - z) < 1e-4f) row.push_back(v.position);
    return row;
}

TEST(TerrainShapesTest, ChunksAndTheirFarLooksShareTheirEdgesExactly) {
    for (const Stretch& s : Stretches()) {
        SCOPED_TRACE(s.name);
        TerrainParams far = s.p;
        far.coarse = true;
        const kv::MeshData a = TerrainShapes::Chunk(s.p, 0, 135);
        const kv::MeshData b = TerrainShapes::Chunk(s.p, 135, 270);
        const kv::MeshData bFar = TerrainShapes::Chunk(far, 135, 270);
        const std::vector<kv::Vec3> edge = RowAt(a, 135);
        ASSERT_FALSE(edge.empty());
        for (const kv::MeshData* other : {&b, &bFar}) {
            const std::vector<kv::Vec3> next = RowAt(*other, 135);
            ASSERT_EQ(edge.size(), next.size());
            for (std::size_t i = 0; i < edge.size(); ++i) EXPECT_EQ(edge[i], next[i]) << i;
        }
        // The far look is lighter; where no feature's edges keep rows, by two thirds.
        EXPECT_LT(bFar.TriangleCount(), b.TriangleCount());
        if (std::string(s.name) == "plain") {
            EXPECT_LE(bFar.TriangleCount() * 3, b.TriangleCount() + 3);
        }
        // And a whole 300 m stretch stays a few large triangles.
        EXPECT_LE(TerrainShapes::Chunk(s.p, 0, 300).TriangleCount(), 2400u);
    }
}

TEST(TerrainShapesTest, ColoursFollowHeightAndSlope) {
    TerrainParams p = Stretches()[2].p;  // the mountain
    const kv::MeshData m = TerrainShapes::Chunk(p, 120, 180);
    bool rockOrEarth = false, snow = false, grass = false;
    for (const kv::MeshVertex& v : m.vertices) {
        if (v.normal.y < 0.6f && v.color.g < p.grass.g - 0.05f) rockOrEarth = true;
        if (v.position.y > 36 && v.color.b > 0.8f) snow = true;
        if (v.normal.y > 0.99f && std::abs(v.color.g - p.grass.g) < 0.06f) grass = true;
        EXPECT_NEAR(v.uv.x, v.position.x, 1e-4f);  // a metre a unit, for a ground texture
        EXPECT_NEAR(v.uv.y, v.position.z, 1e-4f);
    }
    EXPECT_TRUE(rockOrEarth);
    EXPECT_TRUE(snow);
    EXPECT_TRUE(grass);
}

TEST(TerrainShapesTest, TheComponentChunksTheStripAndRefusesNonsense) {
    kv::World world;
    world.MakeCurrent();
    kv::GameObject* o = world.CreateStagedObject("Ground", nullptr);
    auto* t = o->AddComponent<kv::TerrainMesh>();
    t->length = 300;
    t->hills = 10;
    world.CommitStaged({o});
    EXPECT_EQ(t->chunkCount(), 3);  // 120 m asked, 135 m on whole rows of the far look
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(o->FindChild("TerrainChunk_" + std::to_string(i)), nullptr) << i;
    // Building again reuses the chunks instead of piling up objects.
    t->Build();
    EXPECT_EQ(o->children().size(), 3u);
    // A length typed as a million metres, a NaN corridor: clamped, never a crash or a flood.
    t->length = 1e6f;
    t->corridor = std::numeric_limits<float>::quiet_NaN();
    const TerrainParams p = t->Params();
    EXPECT_LE(p.length, 20000.f);
    EXPECT_FLOAT_EQ(p.corridor, TerrainParams().corridor);
    EXPECT_TRUE(std::isfinite(t->GroundHeight(3, 50)));
    world.Clear();
}

}  // namespace
}  // namespace kvtest
