/*
 * Pins down how generated surface pictures reach meshes: their brightness and pattern, the
 * coordinates that lay them out in metres, the painting of vertices, and the glow of windows and
 * lamps. Pictures are read back as raw RGBA bytes, four to a texel, while meshes are checked
 * vertex by vertex through normal, uv, surface and glow. The painting tests lean on the rule the
 * mapping cases set out, that v on a wall is its height. The tests share no state, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshData.h"
#include "engine/render/Surfaces.h"
#include "engine/render/shapes/SceneryShapes.h"
#include "engine/render/shapes/ShapeKit.h"

namespace {

using kv::MeshData;
using kv::Surface;
using kv::SurfaceTextures;
using kv::Vec2;
using kv::Vec3;
using kv::Vec4;

// The three weights add up to 1, so a grey texel of 128 counts as 128, and alpha is left out. The
// texture must hold at least one texel, because the mean of none would be 0 / 0.
double MeanLuminance(const kv::TextureData& t) {
    double sum = 0;
    for (std::size_t i = 0; i < t.rgba.size(); i += 4)
        sum += 0.2126 * t.rgba[i] + 0.7152 * t.rgba[i + 1] + 0.0722 * t.rgba[i + 2];
    return sum / double(t.rgba.size() / 4);
}

TEST(SurfaceTextures, EverySurfaceIsTheSameSquareEveryRunWithItsMaterialsColourOnAverage) {
    // Casting the counter to Surface needs the values to run from 0 to kCount - 1 without gaps.
    for (int s = 0; s < SurfaceTextures::kCount; ++s) {
        SCOPED_TRACE(s);
        const kv::TextureData a = SurfaceTextures::Make(Surface(s));
        const kv::TextureData b = SurfaceTextures::Make(Surface(s));
        ASSERT_EQ(a.width, SurfaceTextures::kSize);
        ASSERT_EQ(a.height, SurfaceTextures::kSize);
        ASSERT_EQ(a.rgba.size(), std::size_t(a.width * a.height * 4));
        EXPECT_EQ(a.rgba, b.rgba) << "made from fixed noise, never a clock or a random generator";
        // 128 is the material's colour: on average a picture neither darkens nor brightens it.
        EXPECT_NEAR(MeanLuminance(a), 128.0, 2.5);
        EXPECT_GT(SurfaceTextures::TileMetres(Surface(s)), 0.f);
        // ASSERT leaves at the first wrong alpha byte, where EXPECT could report thousands of
        // texels one by one.
        for (std::size_t i = 3; i < a.rgba.size(); i += 4) ASSERT_EQ(a.rgba[i], 255);
    }
    // The pictures differ from one another and have grain to show (None is flat).
    const auto grass = SurfaceTextures::Make(Surface::Grass);
    const auto brick = SurfaceTextures::Make(Surface::Brick);
    EXPECT_NE(grass.rgba, brick.rgba);
    // The range starts crossed over, so the first texel sets both ends. Green alone is enough to
    // tell light mortar from darker brick.
    int lo = 255, hi = 0;
    for (std::size_t i = 0; i < brick.rgba.size(); i += 4) {
        lo = std::min(lo, int(brick.rgba[i + 1]));
        hi = std::max(hi, int(brick.rgba[i + 1]));
    }
    EXPECT_GT(hi - lo, 40) << "mortar and bricks apart";
    // The loop visits alpha bytes too; those are the 255s passed over, and what remains must be
    // the neutral 128.
    for (auto v : SurfaceTextures::Make(Surface::None).rgba) {
        if (v != 255) {
            EXPECT_EQ(v, 128);
        }
    }
}

TEST(SurfaceTextures, BrickCoursesAndCropRowsRunAlongU) {
    // Along a course (u) the brick's rows of texels repeat the mortar line;
    // across it (v) they do not: a row of mortar is one constant row of texels.
    const auto brick = SurfaceTextures::Make(Surface::Brick);
    const int n = brick.width;
    // Texels are stored row by row with four bytes each, and + 1 picks green: with n = 128, texel
    // (2, 1) is read at (128 + 2) * 4 + 1 = 521.
    auto green = [&](int x, int y) { return int(brick.rgba[std::size_t(y * n + x) * 4 + 1]); };
    int mortarRowsAlongU = 0, mortarColumnsAlongV = 0;
    for (int y = 0; y < n; ++y) {
        int bright = 0;
        for (int x = 0; x < n; ++x) bright += green(x, y) > 150;
        // Adds one only when all n texels of the row are brighter than 150, so a single brick
        // texel rules the row out.
        mortarRowsAlongU += bright == n;
    }
    for (int x = 0; x < n; ++x) {
        int bright = 0;
        for (int y = 0; y < n; ++y) bright += green(x, y) > 150;
        mortarColumnsAlongV += bright == n;
    }
    // Rows are counted, not lines: sixteen in 128 texels is one in eight, and mortar two texels
    // thick would count double and fail.
    EXPECT_EQ(mortarRowsAlongU, 16) << "sixteen courses a tile";
    // A column that follows a joint through one course runs into brick in another, so none is
    // bright from end to end.
    EXPECT_EQ(mortarColumnsAlongV, 0) << "the joints across a course are staggered";
}

TEST(SurfaceTextures, TheMipChainHalvesToOnePixelAndKeepsTheAverage) {
    const auto base = SurfaceTextures::Make(Surface::Ballast);
    const auto chain = SurfaceTextures::MipChain(base);
    // 128 is 2 to the 7th, so seven halvings plus the base make eight levels. ASSERT is needed
    // because the levels are indexed below.
    ASSERT_EQ(chain.size(), 8u) << "128, 64, ... 1";
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i].width, SurfaceTextures::kSize >> i);
        EXPECT_EQ(chain[i].height, chain[i].width);
        EXPECT_EQ(chain[i].rgba.size(), std::size_t(chain[i].width * chain[i].width * 4));
    }
    EXPECT_EQ(chain[0].rgba, base.rgba);
    // From afar the picture is its average: the last level is the mean of the first.
    EXPECT_NEAR(MeanLuminance(chain.back()), MeanLuminance(base), 2.0);
    // A level's texel is the average of the four under it.
    const auto& l0 = chain[0];
    const auto& l1 = chain[1];
    // Red bytes of the top left two by two block: with a width of 128 they lie at 0, 4, 512 and
    // 516.
    const int sum = l0.rgba[0] + l0.rgba[4] + l0.rgba[std::size_t(l0.width) * 4] +
                    l0.rgba[std::size_t(l0.width) * 4 + 4];
    // A tolerance of one accepts rounding either up or down.
    EXPECT_NEAR(l1.rgba[0], sum / 4.0, 1.0);
    // Pictures that cannot halve evenly are refused, not half built.
    EXPECT_TRUE(
        SurfaceTextures::MipChain(kv::TextureData{3, 3, std::vector<std::uint8_t>(36)}).empty());
    // The three refusals each break one rule: 3 x 3 has the right 36 bytes but an odd side, 4 x 2
    // has its 32 bytes but is not square, and 4 x 4 is square but brings 8 bytes instead of 64.
    EXPECT_TRUE(
        SurfaceTextures::MipChain(kv::TextureData{4, 2, std::vector<std::uint8_t>(32)}).empty());
    EXPECT_TRUE(
        SurfaceTextures::MipChain(kv::TextureData{4, 4, std::vector<std::uint8_t>(8)}).empty());
}

TEST(SurfaceUv, FlatFacesMapByGroundPositionAndWallsRunLevelWithHeightAsV) {
    struct Case {
        const char* what;
        Vec3 position, normal;
        Vec2 uv;
    };
    // On walls u changes sign with the facing: z for +x, -z for -x, -x for +z and x for -z. Seen
    // from outside, the picture therefore runs the same way round on all four instead of being
    // mirrored on two. The normals need not be of unit length, and the change from ground to wall
    // mapping falls somewhere between the slopes (0.3, 1, 0) and (1, 0.5, 0).
    const Case cases[] = {
        {"ground: u along the line (z), v across (x)", {3, 0, 7}, {0, 1, 0}, {7, 3}},
        {"a gentle slope maps like the ground", {3, 1, 7}, {0.3f, 1, 0}, {7, 3}},
        {"a wall facing +x: u along z, v up", {5, 2.5f, 4}, {1, 0, 0}, {4, 2.5f}},
        {"a wall facing -x", {-5, 2.5f, 4}, {-1, 0, 0}, {-4, 2.5f}},
        {"a wall facing +z: u along -x", {2, 1.5f, 9}, {0, 0, 1}, {-2, 1.5f}},
        {"a wall facing -z", {2, 1.5f, -9}, {0, 0, -1}, {2, 1.5f}},
        {"a steep bank: v is still the height", {0, 4, 6}, {1, 0.5f, 0}, {6, 4}},
        {"no normal at all counts as flat", {1, 2, 3}, {0, 0, 0}, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 uv = kv::SurfaceUv(c.position, c.normal);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-5f);
    }
}

TEST(PaintSurface, AHouseWallIsBrickAtMetreScaleAndItsRoofTopsAreTiles) {
    // A box painted brick on its sides and tiles on its top: the wall's corners
    // lie a metre apart in v for every metre of height, on the brick layer.
    MeshData m;
    kv::ShapeKit k(m);
    // Marked before the box is added, so that both Paint calls below reach the box's vertices.
    const auto walls = k.Mark();
    k.Box({0, 2, 0}, {6, 4, 8}, Vec4(1));
    k.Paint(walls, Surface::Brick, kv::SurfaceFaces::Sides);
    // The second coat touches only faces that look up and must leave the brick in place: 4
    // vertices of tiles and 20 of brick make up the box's 24.
    k.Paint(walls, Surface::RoofTiles, kv::SurfaceFaces::Tops);
    EXPECT_TRUE(m.surfaced);
    int brick = 0, tiles = 0;
    for (const kv::MeshVertex& v : m.vertices) {
        if (v.normal.y > 0.9f) {
            EXPECT_EQ(v.surface, float(int(Surface::RoofTiles)));
            EXPECT_NEAR(v.uv.x, v.position.z, 1e-4f);
            ++tiles;
        } else {
            EXPECT_EQ(v.surface, float(int(Surface::Brick)));
            // The bottom also lands in this branch, but it is mapped as ground, so its v is not a
            // height and is left out.
            if (std::abs(v.normal.y) < 0.5f) {
                EXPECT_NEAR(v.uv.y, v.position.y, 1e-4f) << "on a wall v is the height in metres";
            }
            ++brick;
        }
    }
    EXPECT_EQ(brick, 20) << "four walls and the bottom: whatever does not face up";
    EXPECT_EQ(tiles, 4);
    // A plain mesh stays plain and is drawn without the surface textures.
    MeshData bare = kv::MakeBox({1, 1, 1});
    EXPECT_FALSE(bare.surfaced);
    // Painting with None must not raise the flag, or a plain mesh would count as surfaced.
    kv::PaintSurface(bare, 0, Surface::None);
    EXPECT_FALSE(bare.surfaced);
    // Starts empty and unsurfaced, so the flag can only have come from Append.
    MeshData joined;
    joined.Append(m);
    EXPECT_TRUE(joined.surfaced) << "appending a surfaced mesh keeps it surfaced";
}

TEST(PaintSurface, PrimitiveBoxesAndPlanesCarryMetreCoordinates) {
    // A material's surface on a plain box or plane: its coordinates must be
    // metres, so a 300 m ground shows grass at its tile size, not once over.
    const MeshData plane = kv::MakePlane({300, 100}, 4);
    // The plane is 300 along x and 100 along z. As u follows z, its span must be 100, not 300 and
    // not 1.
    float uMin = 1e9f, uMax = -1e9f;
    for (const auto& v : plane.vertices) {
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
    }
    EXPECT_NEAR(uMax - uMin, 100.f, 1e-3f) << "u runs along z";
    const MeshData box = kv::MakeBox({4, 6, 10});
    for (const auto& v : box.vertices) {
        if (std::abs(v.normal.x) > 0.9f) {
            EXPECT_NEAR(v.uv.y, v.position.y, 1e-4f);
        }
    }
}

TEST(SceneryShapes, StationWindowsAndPlatformLampsGlowAndTheirWallsAndPavingAreSurfaced) {
    kv::ShapeParams p;
    p.length = 30;
    p.width = 10;
    p.height = 7;
    const MeshData hall = kv::SceneryShapes::StationBuilding(p);
    int glowing = 0, brick = 0, tiles = 0;
    for (const auto& v : hall.vertices) {
        // A comparison adds 0 or 1, so these are counts of vertices, not of faces.
        glowing += v.glow > 0.5f;
        brick += v.surface == float(int(Surface::Brick));
        tiles += v.surface == float(int(Surface::RoofTiles));
        if (v.glow > 0.5f) {
            EXPECT_EQ(v.surface, 0.f) << "a lit window shows its own colour";
        }
    }
    EXPECT_GT(glowing, 0);
    EXPECT_GT(brick, 0);
    // Each slope is one quad of four vertices.
    EXPECT_EQ(tiles, 8) << "two roof slopes";
    kv::ShapeParams q;
    q.length = 200;
    q.width = 7;
    q.height = 1.2f;
    const MeshData platform = kv::SceneryShapes::Platform(q);
    int lamps = 0, paving = 0;
    for (const auto& v : platform.vertices) {
        lamps += v.glow > 0.5f;
        paving += v.surface == float(int(Surface::Paving));
    }
    // Zero lamps would pass this check too, so the next one sets the least number: 200 m holds
    // eight spacings of 25 m, with seven points between the ends.
    EXPECT_EQ(lamps % 24, 0) << "whole lamp heads, six faces of four corners";
    EXPECT_GE(lamps / 24, 7) << "a lamp every 25 m";
    EXPECT_EQ(paving, 4) << "the top of the platform";
}

TEST(Glow, LampsSwitchOnWithTheDarkAndSteadyLightsShineAlways) {
    const Vec3 day(0.36f, 0.58f, 0.9f), dusk(0.16f, 0.14f, 0.32f), night(0.03f, 0.04f, 0.12f);
    // Compared exactly, so day and night must reach the ends of the range and not merely come near
    // them; dusk has to fall in the upper half.
    EXPECT_EQ(kv::SkyDarkness(day), 0.f);
    EXPECT_EQ(kv::SkyDarkness(night), 1.f);
    const float d = kv::SkyDarkness(dusk);
    EXPECT_GT(d, 0.5f);
    EXPECT_LT(d, 1.f);
    struct Case {
        const char* what;
        // The first four are the inputs and amount is the result. Darkness scales vertex and
        // night, so night 1 at darkness 0.75 gives 0.75, while steady 1 gives 1 even at darkness
        // 0.
        float vertex, night, steady, darkness, amount;
    };
    const Case cases[] = {
        {"a window by day is glass", 1, 0, 0, 0, 0},
        {"a window at night shines", 1, 0, 0, 1, 1},
        {"a window at dusk is half lit", 1, 0, 0, 0.5f, 0.5f},
        {"a material's lamp as a vertex's", 0, 1, 0, 0.75f, 0.75f},
        {"a signal's aspect by day", 0, 0, 1, 0, 1},
        {"a plain face never glows", 0, 0, 0, 1, 0},
        {"out of range is held to 0..1", 3, 0, 0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(kv::GlowAmount(c.vertex, c.night, c.steady, c.darkness), c.amount)
            << c.what;
}

}  // namespace
