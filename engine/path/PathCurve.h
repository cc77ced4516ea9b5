#pragma once
// A path through authored points, walked by distance: either straight
// segments or a smooth curve that passes through every point. Movers and
// path tweens ask it where they are after so many metres.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace kv {

class PathCurve {
public:
    PathCurve() = default;
    PathCurve(std::vector<Vec3> points, bool smooth);

    bool IsEmpty() const { return points_.empty(); }
    std::size_t PointCount() const { return points_.size(); }
    const std::vector<Vec3>& Points() const { return points_; }
    bool smooth() const { return smooth_; }

    /// Length along the path (of the curve itself when smooth).
    float Length() const { return pointDistance_.empty() ? 0.f : pointDistance_.back(); }
    /// Where the path is `distance` along it, clamped to its ends. An empty
    /// path answers the origin.
    Vec3 PointAt(float distance) const;
    /// The unit direction of travel there; zero where the path has no length.
    Vec3 DirectionAt(float distance) const;
    /// How far along the path point `index` lies (the last point: Length()).
    float DistanceOfPoint(std::size_t index) const;

private:
    struct Located {
        std::size_t segment;
        float u;  // 0..1 within the segment, in curve parameter
    };
    Located Locate(float distance) const;
    Vec3 Evaluate(std::size_t segment, float u) const;
    Vec3 Tangent(std::size_t segment, float u) const;
    Vec3 Control(long index) const;

    std::vector<Vec3> points_;
    bool smooth_ = false;
    std::vector<float> pointDistance_;  // distance of each point from the first
    // Smooth paths only: distance from the first point at each of
    // kSamplesPerSegment + 1 evenly spaced curve parameters of each segment.
    std::vector<float> samples_;
};

}  // namespace kv
