// The railway mesh is generated from the same piece list the wheels run on:
// its rails must lie where the layout says, chunks must meet without losing
// or doubling sleepers, and the embankment must appear only where the line
// stands clear of the ground.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Value.h"
#include "engine/physics/TrackLayout.h"
#include "engine/render/shapes/TrackShapes.h"

namespace kvtest {
namespace {

kv::TrackLayout Layout(const char* json) {
    std::string error;
    const kv::Value v = kv::Value::ParseJson(json, &error);
    EXPECT_TRUE(error.empty()) << error;
    kv::TrackLayout layout;
    std::vector<std::string> errors;
    EXPECT_TRUE(kv::ParseTrackLayout(v, &layout, &errors));
    return layout;
}

std::size_t Sleepers(const kv::MeshData& detail) {
    return detail.TriangleCount() / 6;
}  // three faces each

TEST(TrackShapesTest, SleepersEverySixtyCentimetresAndChunksNeitherLoseNorDoubleAny) {
    const kv::TrackLayout line = Layout(R"({"start":[0,0,0],"heading":0,"pieces":[
        {"kind":"straight","length":90},{"kind":"arc","radius":300,"angle":10},{"kind":"straight","length":36}]})");
    const float total = line.Length();
    kv::TrackStyle style;
    const auto whole = kv::TrackShapes::Chunk(line, 0, total, style);
    EXPECT_EQ(Sleepers(whole.detail), std::size_t(std::ceil(total / 0.6f - 1e-4f)));
    for (float cut : {0.6f, 33.3f, 60.f, 90.f, 100.1f}) {
        SCOPED_TRACE(cut);
        const auto a = kv::TrackShapes::Chunk(line, 0, cut, style);
        const auto b = kv::TrackShapes::Chunk(line, cut, total, style);
        EXPECT_EQ(Sleepers(a.detail) + Sleepers(b.detail), Sleepers(whole.detail));
    }
}

TEST(TrackShapesTest, RailsOfACurveLieOnTheLayoutsCircles) {
    // An arc of radius 300 turning right from the origin: its centre is at (300, 0, 0).
    const kv::TrackLayout arc = Layout(
        R"({"start":[0,0,0],"heading":0,"pieces":[{"kind":"arc","radius":300,"angle":30}]})");
    kv::TrackStyle style;
    style.ballast = false;
    const auto m = kv::TrackShapes::Chunk(arc, 0, arc.Length(), style);
    int railTop = 0;
    for (const auto& v : m.main.vertices) {
        if (std::abs(v.position.y) > 1e-4f) continue;  // rail head tops only
        const float r = glm::length(glm::vec2(v.position.x - 300, v.position.z));
        const float fromCentre = std::min(std::abs(r - (300 - kv::TrackShapes::kRailHalfGauge)),
                                          std::abs(r - (300 + kv::TrackShapes::kRailHalfGauge)));
        EXPECT_LT(fromCentre, 0.05f) << "at " << v.position.x << ", " << v.position.z;
        ++railTop;
    }
    EXPECT_GT(railTop, 40);  // dense enough on a curve to look round
}

TEST(TrackShapesTest, EmbankmentOnlyWhereTheLineRunsAboveTheGround) {
    const kv::TrackLayout flat =
        Layout(R"({"start":[0,0.8,0],"heading":0,"pieces":[{"kind":"straight","length":100}]})");
    const kv::TrackLayout raised =
        Layout(R"({"start":[0,6,0],"heading":0,"pieces":[{"kind":"straight","length":100}]})");
    kv::TrackStyle style;
    style.embankmentColor = kv::Vec4(0, 1, 0, 1);
    auto lowest = [&](const kv::TrackLayout& l) {
        float y = 1e9f;
        int green = 0;
        for (const auto& v : kv::TrackShapes::Chunk(l, 0, 100, style).main.vertices) {
            y = std::min(y, v.position.y);
            if (v.color == style.embankmentColor) ++green;
        }
        return std::pair(y, green);
    };
    EXPECT_EQ(lowest(flat).second, 0);
    const auto high = lowest(raised);
    EXPECT_GT(high.second, 0);
    EXPECT_NEAR(high.first, style.groundHeight, 1e-3f);  // reaches down to the fields
}

TEST(TrackShapesTest, FarAwayAChunkKeepsItsBedAndMastsButNotItsRailsAndWire) {
    const kv::TrackLayout line =
        Layout(R"({"start":[0,0,0],"heading":0,"pieces":[{"kind":"straight","length":120}]})");
    kv::TrackStyle style;
    style.poleSpacing = 50;
    const kv::TrackChunkMeshes m = kv::TrackShapes::Chunk(line, 0, 120, style);
    ASSERT_FALSE(m.far.vertices.empty());
    EXPECT_LT(m.far.TriangleCount(), m.main.TriangleCount());
    // No rail on the bed and no contact wire over it.
    auto rail = [](const kv::Vec3& p) {
        return std::abs(std::abs(p.x) - kv::TrackShapes::kRailHalfGauge) < 0.05f &&
               p.y > kv::TrackShapes::kBedTop + 0.01f && p.y < 0.5f;
    };
    auto wire = [&](const kv::Vec3& p) {
        // The corners of the wire's 9 cm square section.
        return std::abs(std::abs(p.x) - 0.045f) < 0.004f &&
               std::abs(std::abs(p.y - style.wireHeight) - 0.045f) < 0.004f;
    };
    int rails = 0, wires = 0, masts = 0;
    for (const auto& v : m.far.vertices) {
        rails += rail(v.position);
        wires += wire(v.position);
        masts += v.position.y > 3;
    }
    EXPECT_EQ(rails, 0);
    EXPECT_EQ(wires, 0);
    EXPECT_GT(masts, 0) << "the masts stay: they are what shows of a line far off";
    // The near chunk has everything the far one has, and the rails on top.
    rails = wires = 0;
    int wireUnderside = 0;
    for (const auto& v : m.main.vertices) {
        rails += rail(v.position);
        wires += wire(v.position);
        wireUnderside += wire(v.position) && v.normal.y < -0.9f;
    }
    EXPECT_GT(rails, 0);
    EXPECT_GT(wires, 0);
    // The wire has faces downward too: the driver's view sees it from below.
    EXPECT_GT(wireUnderside, 0);
}

TEST(TrackShapesTest, MastsStandEveryFiftyMetresIncludingTheLinesEndAndChunksShareThem) {
    const kv::TrackLayout line =
        Layout(R"({"start":[0,0,0],"heading":0,"pieces":[{"kind":"straight","length":200}]})");
    kv::TrackStyle style;
    style.ballast = false;
    style.poleSpacing = 50;
    // Each mast stands on one concrete footing of five faces (twenty corners).
    auto masts = [](const kv::MeshData& m) {
        const kv::Vec4 footing(0.66f, 0.65f, 0.62f, 1);
        int corners = 0;
        for (const auto& v : m.vertices)
            if (glm::length(v.color - footing) < 1e-4f) ++corners;
        return corners / 20;
    };
    EXPECT_EQ(masts(kv::TrackShapes::Chunk(line, 0, 200, style).main), 5);  // 0, 50, 100, 150, 200
    EXPECT_EQ(masts(kv::TrackShapes::Chunk(line, 0, 100, style).main) +
                  masts(kv::TrackShapes::Chunk(line, 100, 200, style).main),
              5);
    style.poleSpacing = 0;
    EXPECT_EQ(masts(kv::TrackShapes::Chunk(line, 0, 200, style).main), 0);
}

}  // namespace
}  // namespace kvtest
