/*
 * Checks that a PathCurve is addressed by distance travelled, both along straight segments and
 * along a smooth curve through the same kind of points, and that paths without length still give
 * an answer.
 */
#include <gtest/gtest.h>

#include "engine/path/PathCurve.h"

namespace {

using kv::PathCurve;
using kv::Vec3;

float Gap(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

TEST(PathCurve, StraightSegmentsAreWalkedByDistance) {
    const PathCurve path({Vec3(0, 0, 0), Vec3(3, 0, 0), Vec3(3, 4, 0)}, false);
    EXPECT_FLOAT_EQ(path.Length(), 7.f);
    EXPECT_FLOAT_EQ(path.DistanceOfPoint(1), 3.f);
    EXPECT_LT(Gap(path.PointAt(1.5f), Vec3(1.5f, 0, 0)), 1e-5f);
    // The first segment uses 3 of the 5 units, leaving 2 along the second: (3, 2, 0).
    EXPECT_LT(Gap(path.PointAt(5.f), Vec3(3, 2, 0)), 1e-5f);
    EXPECT_LT(Gap(path.DirectionAt(5.f), Vec3(0, 1, 0)), 1e-5f);
    EXPECT_LT(Gap(path.PointAt(-2.f), Vec3(0, 0, 0)), 1e-5f) << "clamped at the ends";
    EXPECT_LT(Gap(path.PointAt(99.f), Vec3(3, 4, 0)), 1e-5f);
}

TEST(PathCurve, ASmoothPathPassesThroughEveryPointAtEvenSpeed) {
    const std::vector<Vec3> points{Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(20, 0, 10)};
    const PathCurve path(points, true);
    ASSERT_TRUE(path.smooth());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(Gap(path.PointAt(path.DistanceOfPoint(i)), points[i]), 1e-3f) << "point " << i;
    EXPECT_GT(path.Length(), 30.f)
        << "a curve is longer than the straight line through its corners";
    // Equal steps of distance are equal steps on the curve, bends included.
    const float step = path.Length() / 200.f;
    for (int k = 0; k < 200; ++k) {
        // A chord is a little shorter than the arc it spans, hence the 2% tolerance. Stepping by a
        // raw curve parameter instead of distance would bunch or stretch the steps around the
        // bends.
        const float chord = Gap(path.PointAt(step * k), path.PointAt(step * (k + 1)));
        EXPECT_NEAR(chord, step, step * 0.02f) << "step " << k;
    }
}

TEST(PathCurve, DegeneratePathsAnswerSafely) {
    const PathCurve none;
    EXPECT_EQ(none.PointAt(1.f), Vec3(0.f));
    EXPECT_EQ(none.DirectionAt(1.f), Vec3(0.f));
    const PathCurve one({Vec3(2, 3, 4)}, true);
    EXPECT_EQ(one.PointAt(5.f), Vec3(2, 3, 4));
    EXPECT_EQ(one.Length(), 0.f);
    const PathCurve repeated({Vec3(1, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 0)}, true);
    EXPECT_EQ(repeated.Length(), 0.f);
    EXPECT_EQ(repeated.PointAt(0.5f), Vec3(1, 0, 0));
    // Points that coincide have no direction. Normalising their zero difference would give NaN, so
    // the answer has to be the zero vector.
    EXPECT_EQ(repeated.DirectionAt(0.5f), Vec3(0.f));
}

}  // namespace
