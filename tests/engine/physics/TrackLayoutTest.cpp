// Piece lists: the shapes they make and the lists that must be refused.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Value.h"
#include "engine/physics/TrackLayout.h"

namespace kvtest {
namespace {

using kv::Vec3;

// Feeds piece lists as JSON to ParseTrackLayout and checks either the shape that comes out or the
// errors that refuse it. One table gives the end point, heading and length expected of good lists;
// the other gives text that an error must contain for bad ones. Json turns the text into a Value
// first and expects that to succeed, so the bad lists are well-formed JSON whose content is wrong.
// The refusal tests also check that a failed parse leaves the caller's layout alone and goes on
// past the first bad piece.
kv::Value Json(const std::string& text) {
    std::string error;
    kv::Value v = kv::Value::ParseJson(text, &error);
    EXPECT_TRUE(error.empty()) << error;
    return v;
}

// The end pose belongs to the last piece, while length is the sum over the whole list.
struct ShapeCase {
    const char* name;
    const char* json;
    Vec3 end;
    float endHeadingDegrees;
    float length;
};

// Positive angles turn right, towards +x. A quarter circle of radius 100 ends 100 m along and 100
// m across after 157.08 m. A grade lengthens the rail: 100 * sqrt(1 + 0.02²) = 100.02. The last
// case shows that a 2 cm gap and a 0.2 degree kink are accepted, with the placed piece keeping its
// own start and heading: x is 5 * sin 0.2° = 0.0175.
const ShapeCase kShapes[] = {
    {"straight", R"([{"kind":"straight","length":50}])", Vec3(0, 0, 50), 0, 50},
    {"right-hand quarter circle", R"([{"kind":"arc","radius":100,"angle":90}])", Vec3(100, 0, 100),
     90, 157.0796f},
    {"left-hand quarter circle", R"([{"kind":"arc","radius":100,"angle":-90}])", Vec3(-100, 0, 100),
     -90, 157.0796f},
    {"s-curve keeps its heading", R"([{"kind":"scurve","length":40,"offset":4}])", Vec3(4, 0, 40),
     0, 40.2661f},
    {"gradient raises the end", R"([{"kind":"straight","length":100,"grade":0.02}])",
     Vec3(0, 2, 100), 0, 100.02f},
    {"start and heading move the whole list",
     R"({"start":[10,1,0],"heading":90,"pieces":[{"kind":"straight","length":10}]})",
     Vec3(20, 1, 0), 90, 10},
    {"pieces chain end to end",
     R"([{"kind":"straight","length":10},{"kind":"arc","radius":20,"angle":90},{"kind":"straight","length":5}])",
     Vec3(25, 0, 30), 90, 15 + 31.4159f},
    {"a placed piece that meets the last end",
     R"([{"kind":"straight","length":10},{"kind":"straight","length":5,"at":[0,0,10.02],"heading":0.2}])",
     Vec3(0.0175f, 0, 15.02f), 0.2f, 15},
};

TEST(TrackLayoutTest, PiecesMakeTheShapesTheyDescribe) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        kv::TrackLayout layout;
        std::vector<std::string> errors;
        // gtest evaluates the streamed part only on failure, so front() is not called on the empty
        // list a good parse leaves.
        ASSERT_TRUE(kv::ParseTrackLayout(Json(c.json), &layout, &errors)) << errors.front();
        const kv::TrackPiece& last = layout.pieces.back();
        const kv::TrackPose end = last.End();
        EXPECT_NEAR(glm::length(end.position - c.end), 0.f, 2e-3f)
            << end.position.x << " " << end.position.y << " " << end.position.z;
        EXPECT_NEAR(last.EndHeading() * 180 / 3.14159265f, c.endHeadingDegrees, 1e-2f);
        EXPECT_NEAR(layout.Length(), c.length, 2e-2f);
        // The tangent agrees with the way the points run.
        const kv::TrackPose before = last.Sample(last.length - 0.01f);
        // Compares the end tangent with the direction of the last centimetre of track; 0.9999
        // allows a little under one degree between them.
        EXPECT_GT(glm::dot(glm::normalize(end.position - before.position), end.tangent), 0.9999f);
    }
}

struct BadCase {
    const char* name;
    const char* json;
    const char* mustMention;
};

// Pieces are numbered from 0, and the name appears in the message when one is given. The 1 m gap
// and 3 degree kink here are refused where the 2 cm and 0.2 degrees among the good shapes pass.
const BadCase kBad[] = {
    {"gap between placed pieces",
     R"([{"kind":"straight","length":10},{"kind":"straight","length":5,"at":[0,0,11],"heading":0,"name":"b"}])",
     "piece 1 'b' (straight): starts 1.00 m away from the end of piece 0"},
    {"kink between placed pieces",
     R"([{"kind":"straight","length":10},{"kind":"arc","radius":50,"angle":5,"at":[0,0,10],"heading":3}])",
     "piece 1 (arc): turns 3.00 degrees"},
    {"unknown kind", R"([{"kind":"loop","length":10}])", "piece 0 (loop): unknown kind"},
    {"misspelt field", R"([{"kind":"straight","length":10,"lenght":12}])",
     "piece 0 (straight): unknown field 'lenght'"},
    {"missing length", R"([{"kind":"straight"},{"kind":"straight","length":3}])",
     "piece 0 (straight): missing \"length\""},
    {"negative radius", R"([{"kind":"arc","radius":-5,"angle":10}])",
     "piece 0 (arc): needs a radius above 0"},
    {"s-curve offset too large", R"([{"kind":"scurve","length":4,"offset":5}])",
     "piece 0 (scurve)"},
    {"too steep", R"([{"kind":"straight","length":4,"grade":0.5}])", "piece 0 (straight): grade"},
    {"text for a number", R"([{"kind":"straight","length":"long"}])",
     "\"length\" must be a number"},
    {"no pieces", R"({"pieces":[]})", "no pieces"},
    {"not a list", R"({"pieces":3})", "must be a list"},
    {"not an object", R"([7])", "piece 0: expected an object"},
};

TEST(TrackLayoutTest, ListsThatDoNotJoinUpAreRefusedNamingThePiece) {
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.name);
        kv::TrackLayout layout;
        // A marker piece put in beforehand: if a refused list wrote anything to the output, the
        // size or name checked at the end would change.
        layout.pieces.resize(1);
        layout.pieces[0].name = "untouched";
        std::vector<std::string> errors;
        EXPECT_FALSE(kv::ParseTrackLayout(Json(c.json), &layout, &errors));
        // Must be fatal, because front() below needs at least one error.
        ASSERT_FALSE(errors.empty());
        bool mentioned = false;
        // The wanted text may be in any of the errors, so a case does not depend on their order or
        // on there being just one.
        for (const std::string& e : errors)
            mentioned = mentioned || e.find(c.mustMention) != std::string::npos;
        EXPECT_TRUE(mentioned) << errors.front();
        ASSERT_EQ(layout.pieces.size(), 1u);
        EXPECT_EQ(layout.pieces[0].name, "untouched");
    }
}

// Piece 0 has no length and piece 2 has radius 0, which makes two errors; the good piece between
// them adds none. The null layout shows that a list can be checked without keeping the result.
TEST(TrackLayoutTest, EveryBadPieceIsReportedNotJustTheFirst) {
    std::vector<std::string> errors;
    EXPECT_FALSE(kv::ParseTrackLayout(
        Json(
            R"([{"kind":"straight"},{"kind":"straight","length":2},{"kind":"arc","radius":0,"angle":4}])"),
        nullptr, &errors));
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace kvtest
