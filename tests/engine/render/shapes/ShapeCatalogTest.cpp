// Generated shapes: every kind builds a valid, low-poly mesh whose faces are
// wound the way their normals point (the renderer culls back faces, so a face
// wound the wrong way is a hole in a train), and nonsense numbers in a scene
// can neither blow up the triangle count nor poison a mesh with NaN.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/shapes/ShapeCatalog.h"

namespace kvtest {
namespace {

using kv::ShapeKind;
using kv::ShapeParams;

struct Case {
    ShapeKind kind;
    const char* name;
    std::size_t maxTriangles;
};

ShapeParams Typical(ShapeKind kind) {
    ShapeParams p;
    p.shape = kind;
    switch (kind) {
        case ShapeKind::CarBody:
            p.cabEnds = 3;
            p.frontNose = 6;
            p.rearNose = 2;
            p.noseStyle = kv::NoseStyle::Pointed;
            p.count = 2;
            break;
        case ShapeKind::SteamLoco:
            p.length = 12.5f;
            p.radius = 0.85f;
            break;
        case ShapeKind::Bogie:
            p.length = 2.5f;
            break;
        case ShapeKind::WheelSet:
            p.count = 8;
            break;
        case ShapeKind::Platform:
            p.length = 200;
            p.width = 7;
            p.height = 1.5f;
            p.count = 60;
            break;
        case ShapeKind::Bridge:
            p.length = 160;
            p.width = 6.4f;
            p.height = 6;
            break;
        case ShapeKind::Hill:
            p.radius = 400;
            p.height = 90;
            p.detail = 14;
            break;
        case ShapeKind::Tree:
            p.height = 12;
            p.radius = 4;
            break;
        case ShapeKind::Cottage:
        case ShapeKind::Flats:
        case ShapeKind::Terrace:
            p.count = 4;
            p.width = 9;
            p.length = 16;
            p.height = 6;
            break;
        case ShapeKind::Person:
            p.height = 1.75f;
            break;
        case ShapeKind::TreeClump:
            p.count = 10;
            p.radius = 8;
            p.height = 10;
            p.detail = 2;
            break;
        case ShapeKind::Hedge:
            p.length = 30;
            p.width = 1;
            p.height = 1.3f;
            break;
        case ShapeKind::Terrain:
            p.length = 300;
            p.width = 400;
            p.radius = 4.5f;
            p.height = 12;
            break;
        default:
            break;
    }
    return p;
}

// Budgets keep a whole scene well inside what software GL draws in a frame.
const Case kCases[] = {
    {ShapeKind::CarBody, "CarBody", 900},
    {ShapeKind::SteamLoco, "SteamLoco", 1200},
    {ShapeKind::Tender, "Tender", 200},
    {ShapeKind::Bogie, "Bogie", 250},
    {ShapeKind::WheelSet, "WheelSet", 500},
    {ShapeKind::Pantograph, "Pantograph", 200},
    {ShapeKind::DoorLeaf, "DoorLeaf", 40},
    {ShapeKind::Lamp, "Lamp", 40},
    {ShapeKind::Grille, "Grille", 400},
    {ShapeKind::Platform, "Platform", 1500},
    {ShapeKind::StationBuilding, "Station", 400},
    {ShapeKind::Bridge, "Bridge", 2500},
    {ShapeKind::CatenaryPole, "CatenaryPole", 80},
    {ShapeKind::Tree, "Tree", 80},
    {ShapeKind::Hill, "Hill", 200},
    {ShapeKind::Fence, "Fence", 600},
    {ShapeKind::ContactShadow, "ContactShadow", 18},
    {ShapeKind::Cottage, "Cottage", 70},
    {ShapeKind::Terrace, "Terrace", 110},
    {ShapeKind::Barn, "Barn", 30},
    {ShapeKind::Flats, "Flats", 130},
    {ShapeKind::Church, "Church", 70},
    {ShapeKind::SignalBox, "SignalBox", 50},
    {ShapeKind::RelayCabinet, "RelayCabinet", 40},
    {ShapeKind::Shelter, "Shelter", 100},
    {ShapeKind::Bench, "Bench", 50},
    {ShapeKind::Person, "Person", 28},
    {ShapeKind::TreeClump, "TreeClump", 320},
    {ShapeKind::Hedge, "Hedge", 60},
    {ShapeKind::Terrain, "Terrain", 2000},
};

// The library's winding: seen from the side the normal points to, a face's
// corners go counter-clockwise, which in this left-handed frame means
// -(b - a) x (c - a) points along the normal.
int BackwardFaces(const kv::MeshData& m) {
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        const kv::Vec3 facing = -glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(facing) < 1e-7f) continue;  // a sliver has no side
        if (glm::dot(facing, a.normal) < 0) ++wrong;
    }
    return wrong;
}

TEST(ShapeCatalogTest, EveryKindIsValidLowPolyAndWoundTheWayItsNormalsPoint) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const kv::MeshData m = kv::ShapeCatalog::Build(Typical(c.kind));
        EXPECT_TRUE(m.IsValid());
        EXPECT_GT(m.TriangleCount(), 0u);
        EXPECT_LE(m.TriangleCount(), c.maxTriangles);
        EXPECT_EQ(BackwardFaces(m), 0);
        for (const auto& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
    }
}

TEST(ShapeCatalogTest, AContactShadowIsDarkInItsCoreAndFadesToNothingAtItsRim) {
    kv::ShapeParams p;
    p.shape = ShapeKind::ContactShadow;
    p.width = 3;
    p.length = 20;
    p.radius = 1;
    p.bodyColor = {0, 0, 0, 0.5f};
    const kv::MeshData m = kv::ShapeCatalog::Build(p);
    EXPECT_TRUE(m.translucent);
    EXPECT_FALSE(kv::ShapeCatalog::Build(Typical(ShapeKind::Tree)).translucent);
    int core = 0, rim = 0;
    for (const auto& v : m.vertices) {
        EXPECT_NEAR(v.position.y, 0.f, 1e-6f);  // flat on the ground
        const bool inside =
            std::abs(v.position.x) <= 1.5f + 1e-4f && std::abs(v.position.z) <= 10.f + 1e-4f;
        EXPECT_FLOAT_EQ(v.color.a, inside ? 0.5f : 0.f) << v.position.x << " " << v.position.z;
        (inside ? core : rim) += 1;
        EXPECT_LE(std::abs(v.position.x), 2.5f + 1e-4f);
        EXPECT_LE(std::abs(v.position.z), 11.f + 1e-4f);
    }
    EXPECT_EQ(core, 4);
    EXPECT_EQ(rim, 12);
}

TEST(ShapeCatalogTest, NonsenseNumbersAreClampedOrReplacedNeverMultiplied) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (float bad : {nan, inf, -inf, 1e9f, -50.f, 0.f}) {
            ShapeParams p = Typical(c.kind);
            p.length = p.width = p.height = p.radius = p.frontNose = p.windowPitch = bad;
            p.count = bad > 1e8f ? 1000000 : -3;
            p.detail = bad > 1e8f ? 1000000 : 0;
            p.bodyColor.x = bad;
            const kv::MeshData m = kv::ShapeCatalog::Build(p);
            EXPECT_TRUE(m.IsValid()) << "value " << bad;
            EXPECT_LE(m.TriangleCount(), 20000u) << "value " << bad;
            for (const auto& v : m.vertices)
                ASSERT_TRUE(std::isfinite(v.color.x)) << "value " << bad;
        }
    }
}

TEST(ShapeCatalogTest, NosesShapeTheEndOfTheBody) {
    // A pointed nose narrows and lowers towards its tip; a flat end stays full size.
    auto frontWidthAndHeight = [](kv::NoseStyle style, float nose) {
        ShapeParams p = Typical(ShapeKind::CarBody);
        p.count = 0;
        p.cabEnds = 1;  // a cab front: its lamps and windscreen sit back from the very end
        p.noseStyle = style;
        p.frontNose = nose;
        p.rearNose = 0;
        const kv::MeshData m = kv::ShapeCatalog::Build(p);
        float maxX = 0, maxY = 0;
        for (const auto& v : m.vertices)
            if (v.position.z > p.length * 0.5f - 0.05f) {
                maxX = std::max(maxX, std::abs(v.position.x));
                maxY = std::max(maxY, v.position.y);
            }
        return std::pair(maxX, maxY);
    };
    const auto flat = frontWidthAndHeight(kv::NoseStyle::Flat, 0);
    const auto pointed = frontWidthAndHeight(kv::NoseStyle::Pointed, 7);
    const auto bevel = frontWidthAndHeight(kv::NoseStyle::Bevel, 2);
    EXPECT_NEAR(flat.first, 1.5f, 0.05f);
    EXPECT_LT(pointed.first, flat.first * 0.3f);
    EXPECT_LT(pointed.second, flat.second * 0.6f);
    EXPECT_LT(bevel.second, flat.second);
    EXPECT_GT(bevel.first, pointed.first);
}

TEST(ShapeCatalogTest, EqualDescriptionsShareANameAndAnyDifferenceMakesANewOne) {
    ShapeParams a = Typical(ShapeKind::WheelSet);
    ShapeParams b = a;
    EXPECT_EQ(kv::ShapeKey(a), kv::ShapeKey(b));
    b.bodyColor.y += 0.1f;
    EXPECT_NE(kv::ShapeKey(a), kv::ShapeKey(b));
    b = a;
    b.radius = 0.5f;
    EXPECT_NE(kv::ShapeKey(a), kv::ShapeKey(b));
    b = a;
    b.shape = ShapeKind::Bogie;
    EXPECT_NE(kv::ShapeKey(a), kv::ShapeKey(b));
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// What stands beside the line stands on the ground: its foot at or a hand's
// breadth into it (a footing hides a slight slope), nothing deeper, and the
// whole of it above that.
TEST(ShapeCatalogTest, BuildingsFurniturePeopleAndWoodsStandOnTheGround) {
    for (const Case& c : kCases) {
        if (int(c.kind) < int(ShapeKind::Cottage)) continue;
        SCOPED_TRACE(c.name);
        const kv::MeshData m = kv::ShapeCatalog::Build(Typical(c.kind));
        float low = 1e9f, high = -1e9f;
        for (const auto& v : m.vertices) {
            low = std::min(low, v.position.y);
            high = std::max(high, v.position.y);
        }
        EXPECT_LE(low, 0.01f) << "reaches the ground";
        EXPECT_GE(low, -0.35f) << "does not sink into it";
        EXPECT_GT(high, 0.4f);
    }
}

// Texture coordinates run in metres on each face, so a generated brick or
// tile is the same size on a cottage as on a block of flats.
TEST(ShapeCatalogTest, BuildingFacesCarryMetreTextureCoordinates) {
    ShapeParams p = Typical(ShapeKind::Flats);
    const kv::MeshData m = kv::ShapeCatalog::Build(p);
    float spanU = 0;
    for (const auto& v : m.vertices) {
        if (std::abs(v.normal.x) < 0.99f) continue;  // faces along x only
        EXPECT_FLOAT_EQ(v.uv.x, v.position.z);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y);
        spanU = std::max(spanU, std::abs(v.uv.x));
    }
    EXPECT_NEAR(spanU, 8.f, 0.2f) << "the long wall spans its 16 m";
}

}  // namespace
}  // namespace kvtest
