// Track geometry from piece lists. Every piece is one or two stretches of
// constant curvature (an S-curve is two equal, opposite arcs), so a point at a
// given distance is found in closed form, with no lookup tables and no drift
// along long lines. Heights rise linearly with the gradient of each piece.
// The parser is the one place a piece list is checked; the content validator
// and RailTrack both go through it, so a layout that loads also validates.

#include "engine/physics/TrackLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Value.h"

namespace kv {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMaxGrade = 0.25f;
// Sane sizes for a line that fits in one scene: past them a float keeps no
// centimetres, and a typo of a few zeros would only show as a broken line.
constexpr float kMaxExtent = 100000;  // metres: lengths, radii, positions
constexpr float kMaxHeadingDegrees = 360;

Vec3 Direction(float heading) {
    return Vec3(std::sin(heading), 0, std::cos(heading));
}
Vec3 RightOf(float heading) {
    return Vec3(std::cos(heading), 0, -std::sin(heading));
}

// Gives the point h horizontal metres into the segment. The arc's centre lies at start +
// RightOf(heading) / curvature, so the difference of the two right vectors, scaled by the signed
// radius, is the chord. With heading 0, curvature 0.01 and h = 157.08 the end heading is 90
// degrees, and (1,0,0) - (0,0,-1) over 0.01 gives 100 m right and 100 m ahead. The result keeps
// the start's y, so callers must add the climb themselves.
Vec3 SegmentPoint(const TrackSegment& seg, float h) {
    // A straight has no radius, and the arc formula would divide by zero.
    if (seg.curvature == 0) return seg.start + Direction(seg.heading) * h;
    const float end = seg.heading + seg.curvature * h;
    return seg.start + (RightOf(seg.heading) - RightOf(end)) / seg.curvature;
}

// Into [-pi, pi] in one step: subtracting turns one at a time never ends for a
// huge angle, where a float minus 2 pi is the same float.
float WrapAngle(float a) {
    return std::remainder(a, 2 * kPi);
}

std::string Fmt(float v) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(2);
    s << v;
    return s.str();
}

// Reads the pieces one by one, collecting every problem rather than stopping
// at the first, so a content author sees the whole list at once.
class PieceReader {
public:
    PieceReader(std::vector<std::string>* errors) : errors_(errors) {}

    std::string Label(std::size_t index, const Value& piece) const {
        std::string label = "piece " + std::to_string(index);
        if (const Value* n = piece.Find("name"); n && n->IsString())
            label += " '" + n->AsString() + "'";
        if (const Value* k = piece.Find("kind"); k && k->IsString())
            label += " (" + k->AsString() + ")";
        return label;
    }

    // Always sets *out, to the value or to the fallback. A missing optional key counts as success;
    // a missing required key, or a present value that is not a finite number, is recorded as an
    // error and returns false. Callers may ignore the result for optional keys, since the error
    // still fails the whole parse.
    bool Number(const Value& obj, const char* key, bool required, float fallback, float* out,
                const std::string& where) {
        const Value* v = obj.Find(key);
        if (!v) {
            if (required) Error(where + ": missing \"" + key + "\"");
            *out = fallback;
            return !required;
        }
        if (!v->IsNumber() || !std::isfinite(v->AsDouble())) {
            Error(where + ": \"" + key + "\" must be a number, got " + v->ToJson());
            *out = fallback;
            return false;
        }
        *out = static_cast<float>(v->AsDouble());
        return true;
    }

    /// A number read by Number must lie within [-limit, limit].
    bool Within(const Value& obj, const char* key, float value, float limit,
                const std::string& where) {
        if (!obj.Find(key) || std::fabs(value) <= limit) return true;
        Error(where + ": \"" + key + "\" " + obj.Find(key)->ToJson() + " is out of range (-" +
              Fmt(limit) + " to " + Fmt(limit) + ")");
        return false;
    }

    bool Point(const Value& obj, const char* key, Vec3* out, const std::string& where) {
        const Value* v = obj.Find(key);
        if (!v) return false;
        bool ok = v->IsArray() && v->Size() == 3;
        for (std::size_t i = 0; ok && i < 3; ++i) {
            const Value& c = v->AsArray()[i];
            ok = c.IsNumber() && std::isfinite(c.AsDouble()) &&
                 std::fabs(c.AsDouble()) <= kMaxExtent;
            if (ok) (*out)[static_cast<int>(i)] = static_cast<float>(c.AsDouble());
        }
        if (!ok)
            Error(where + ": \"" + key + "\" " + v->ToJson() +
                  " is not [x, y, z] or is out of range (each from -" + Fmt(kMaxExtent) + " to " +
                  Fmt(kMaxExtent) + " m)");
        return ok;
    }

    void Error(std::string message) {
        // Set even without an error list, so passing null changes only the reporting, not the
        // outcome.
        failed_ = true;
        if (errors_) errors_->push_back(std::move(message));
    }
    bool failed() const { return failed_; }

private:
    std::vector<std::string>* errors_;
    bool failed_ = false;
};

}  // namespace

// Turns a distance along the sloped rail into a horizontal one, walks to the segment holding it,
// then adds the climb. On a grade of 0.25, s = 41.23 is divided by 1.0308 to give h = 40, which
// lies 10 m above the start. Distances outside the piece are clamped to its ends, and a piece
// without segments yields the default pose.
TrackPose TrackPiece::Sample(float s) const {
    TrackPose pose;
    if (segments.empty()) return pose;
    const float scale = std::sqrt(1 + grade * grade);
    float h = std::clamp(s, 0.f, length) / scale;
    const TrackSegment* seg = &segments.front();
    for (const TrackSegment& candidate : segments) {
        seg = &candidate;
        // A point exactly on the join belongs to the earlier segment. Stopping at the last segment
        // keeps h from being reduced past it.
        if (h <= candidate.length || &candidate == &segments.back()) break;
        h -= candidate.length;
    }
    // Rounding in the division and subtraction can leave h a hair beyond the last segment.
    h = std::min(h, seg->length);
    pose.position = SegmentPoint(*seg, h);
    // Each segment stores its own starting height, so the climb is counted from there and not from
    // the start of the piece.
    pose.position.y = seg->start.y + grade * h;
    const Vec3 d = Direction(seg->heading + seg->curvature * h);
    // The horizontal direction has unit length, so grade is directly the rise that belongs to it;
    // normalizing restores unit length.
    pose.tangent = glm::normalize(Vec3(d.x, grade, d.z));
    return pose;
}

// The heading may lie outside -pi..pi after a long arc; ParseTrackLayout wraps it before using it.
// For an S-curve it equals the starting heading, as the two turns cancel.
float TrackPiece::EndHeading() const {
    if (segments.empty()) return 0;
    const TrackSegment& last = segments.back();
    return last.heading + last.curvature * last.length;
}

// Sums distances along the rail, gradients included, the same measure that Sample takes.
float TrackLayout::Length() const {
    float total = 0;
    for (const TrackPiece& p : pieces) total += p.length;
    return total;
}

bool ParseTrackLayout(const Value& description, TrackLayout* out,
                      std::vector<std::string>* errors) {
    PieceReader reader(errors);
    const Value* list = &description;
    Vec3 cursor(0, 0, 0);
    float heading = 0;
    if (description.IsObject()) {
        list = description.Find("pieces");
        if (!list) {
            reader.Error("track layout: missing \"pieces\"");
            return false;
        }
        reader.Point(description, "start", &cursor, "track layout");
        float degrees = 0;
        if (reader.Number(description, "heading", false, 0, &degrees, "track layout") &&
            !reader.Within(description, "heading", degrees, kMaxHeadingDegrees, "track layout"))
            return false;
        heading = degrees * kPi / 180;
    }
    if (!list->IsArray()) {
        reader.Error(std::string("track layout: \"pieces\" must be a list, got ") +
                     list->KindName());
        return false;
    }
    if (list->Size() == 0) {
        reader.Error("track layout: no pieces");
        return false;
    }

    TrackLayout layout;
    for (std::size_t i = 0; i < list->Size(); ++i) {
        const Value& v = list->AsArray()[i];
        if (!v.IsObject()) {
            reader.Error("piece " + std::to_string(i) + ": expected an object, got " +
                         v.KindName());
            continue;
        }
        const std::string where = reader.Label(i, v);
        TrackPiece piece;
        const Value* kind = v.Find("kind");
        if (!kind || !kind->IsString()) {
            reader.Error(where + ": missing \"kind\" (straight, arc or scurve)");
            continue;
        }
        piece.kind = kind->AsString();
        // Same fields as a scene's RailTrack piece: a typo is an error, not a default.
        static const char* const kKnown[] = {"kind",   "name",  "length", "radius", "angle",
                                             "offset", "grade", "at",     "heading"};
        bool unknown = false;
        for (const Value::Member& member : v.AsObject()) {
            const std::string& key =
                member.first;  // a plain name: clang 14 cannot capture bindings
            if (std::find_if(std::begin(kKnown), std::end(kKnown),
                             [&](const char* k) { return key == k; }) == std::end(kKnown)) {
                reader.Error(where + ": unknown field '" + key + "'");
                unknown = true;
            }
        }
        if (unknown) continue;
        if (const Value* n = v.Find("name"); n && n->IsString()) piece.name = n->AsString();
        reader.Number(v, "grade", false, 0, &piece.grade, where);
        if (std::fabs(piece.grade) > kMaxGrade) {
            reader.Error(where + ": grade " + Fmt(piece.grade) + " is steeper than " +
                         Fmt(kMaxGrade));
            continue;
        }

        // A placed piece must continue the one before it; the first one sets the start.
        Vec3 at;
        if (reader.Point(v, "at", &at, where)) {
            float degrees = 0;
            if (reader.Number(v, "heading", false, 0, &degrees, where) &&
                !reader.Within(v, "heading", degrees, kMaxHeadingDegrees, where))
                continue;
            const float placedHeading = degrees * kPi / 180;
            if (i > 0 && !layout.pieces.empty()) {
                const float gap = glm::length(at - cursor);
                const float turn = std::fabs(WrapAngle(placedHeading - heading)) * 180 / kPi;
                if (gap > kTrackJoinGap)
                    reader.Error(where + ": starts " + Fmt(gap) + " m away from the end of piece " +
                                 std::to_string(i - 1));
                if (turn > kTrackJoinAngleDegrees)
                    reader.Error(where + ": turns " + Fmt(turn) +
                                 " degrees against the end of piece " + std::to_string(i - 1));
            }
            cursor = at;
            heading = placedHeading;
        }

        TrackSegment seg;
        seg.start = cursor;
        seg.heading = heading;
        if (piece.kind == "straight") {
            if (!reader.Number(v, "length", true, 0, &seg.length, where)) continue;
            if (!reader.Within(v, "length", seg.length, kMaxExtent, where)) continue;
            if (seg.length <= 0) {
                reader.Error(where + ": length must be above 0");
                continue;
            }
            piece.segments.push_back(seg);
        } else if (piece.kind == "arc") {
            float radius = 0, angle = 0;
            bool ok = reader.Number(v, "radius", true, 0, &radius, where);
            ok = reader.Number(v, "angle", true, 0, &angle, where) && ok;
            if (!ok || !reader.Within(v, "radius", radius, kMaxExtent, where)) continue;
            if (radius <= 0 || angle == 0 || std::fabs(angle) >= 360) {
                reader.Error(where +
                             ": needs a radius above 0 and an angle between -360 and 360, not 0");
                continue;
            }
            seg.curvature = (angle > 0 ? 1.f : -1.f) / radius;
            seg.length = radius * std::fabs(angle) * kPi / 180;
            piece.segments.push_back(seg);
        } else if (piece.kind == "scurve") {
            float length = 0, offset = 0;
            bool ok = reader.Number(v, "length", true, 0, &length, where);
            ok = reader.Number(v, "offset", true, 0, &offset, where) && ok;
            if (!ok || !reader.Within(v, "length", length, kMaxExtent, where)) continue;
            if (length <= 0 || offset == 0 || std::fabs(offset) >= length) {
                reader.Error(where +
                             ": needs a length above 0 and an offset, not 0, smaller than it");
                continue;
            }
            // Two equal arcs, the second turning back: tan(a/2) = offset/length.
            const float a = 2 * std::atan(std::fabs(offset) / length);
            const float radius = length / (2 * std::sin(a));
            seg.curvature = (offset > 0 ? 1.f : -1.f) / radius;
            seg.length = radius * a;
            piece.segments.push_back(seg);
            TrackSegment back = seg;
            back.start = SegmentPoint(seg, seg.length);
            back.start.y = seg.start.y + piece.grade * seg.length;
            back.heading = seg.heading + seg.curvature * seg.length;
            back.curvature = -seg.curvature;
            piece.segments.push_back(back);
        } else {
            reader.Error(where + ": unknown kind '" + piece.kind + "' (straight, arc or scurve)");
            continue;
        }
        for (const TrackSegment& s : piece.segments) piece.horizontalLength += s.length;
        piece.length = piece.horizontalLength * std::sqrt(1 + piece.grade * piece.grade);
        cursor = piece.End().position;
        heading = WrapAngle(piece.EndHeading());
        layout.pieces.push_back(std::move(piece));
    }
    if (reader.failed()) return false;
    if (out) *out = std::move(layout);
    return true;
}

}  // namespace kv
