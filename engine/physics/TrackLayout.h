#pragma once
// The geometry of one group of rail pieces, in the local space of the object
// that carries it: straights, arcs and S-curves, each with a gradient, laid
// end to end. Built from a compact description and checked to join up.

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"

namespace kv {

/// A stretch of constant curvature in the horizontal plane.
struct TrackSegment {
    Vec3 start{0, 0, 0};  // y is the height where the segment starts
    float heading = 0;    // radians about +Y; 0 looks along +Z, positive turns towards +X
    float length = 0;     // horizontal length
    float curvature = 0;  // 1/radius; positive turns right, 0 is straight
};

/// Where a point along the track is and which way the track runs there.
struct TrackPose {
    Vec3 position{0, 0, 0};
    Vec3 tangent{0, 0, 1};  // unit, includes the gradient
};

struct TrackPiece {
    std::string kind;                    // "straight", "arc" or "scurve"
    std::string name;                    // optional, for error messages
    std::vector<TrackSegment> segments;  // one, or two for an S-curve
    float grade = 0;                     // rise per horizontal metre
    float horizontalLength = 0;
    float length = 0;  // along the rail, gradient included

    /// The pose at distance s (0..length) along the rail.
    TrackPose Sample(float s) const;
    TrackPose End() const { return Sample(length); }
    float EndHeading() const;
};

struct TrackLayout {
    std::vector<TrackPiece> pieces;
    float Length() const;
};

/// Reads a piece list:
///   { "start": [x, y, z], "heading": degrees, "pieces": [
///       { "kind": "straight", "length": 40, "grade": 0.01 },
///       { "kind": "arc", "radius": 300, "angle": 12 },          // angle > 0 turns right
///       { "kind": "scurve", "length": 30, "offset": 4.5 },      // offset > 0 shifts right
///       { "kind": "straight", "length": 20, "at": [x, y, z], "heading": 12, "name": "b" } ] }
/// A bare array stands for "pieces". A piece with "at" is placed there and must
/// start where the previous one ends (within 5 cm and half a degree). Errors name
/// the piece; on error `out` is left untouched and false is returned.
bool ParseTrackLayout(const Value& description, TrackLayout* out, std::vector<std::string>* errors);

/// How closely placed pieces must meet.
inline constexpr float kTrackJoinGap = 0.05f;          // metres
inline constexpr float kTrackJoinAngleDegrees = 0.5f;  // degrees

}  // namespace kv
