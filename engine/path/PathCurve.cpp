// Paths are measured once when built, so walking them costs a search, not an
// integration. A smooth path is a Catmull-Rom curve through the points with
// mirrored end points (it leaves the first point heading at the second);
// its arc length comes from a sampled table, so a mover at constant speed
// really does keep constant speed on the bends. It never owns or moves an
// object: movers and tweens do that.

#include "engine/path/PathCurve.h"

#include <algorithm>

namespace kv {
namespace {
constexpr int kSamplesPerSegment = 64;
}  // namespace

PathCurve::PathCurve(std::vector<Vec3> points, bool smooth)
    : points_(std::move(points)), smooth_(smooth && points_.size() > 2) {
    if (points_.empty()) return;
    pointDistance_.assign(points_.size(), 0.f);
    if (!smooth_) {
        for (std::size_t i = 1; i < points_.size(); ++i)
            pointDistance_[i] = pointDistance_[i - 1] + glm::length(points_[i] - points_[i - 1]);
        return;
    }
    const std::size_t segments = points_.size() - 1;
    samples_.reserve(segments * (kSamplesPerSegment + 1));
    float total = 0.f;
    for (std::size_t s = 0; s < segments; ++s) {
        Vec3 previous = Evaluate(s, 0.f);
        samples_.push_back(total);
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 p = Evaluate(s, float(k) / kSamplesPerSegment);
            total += glm::length(p - previous);
            previous = p;
            samples_.push_back(total);
        }
        pointDistance_[s + 1] = total;
    }
}

Vec3 PathCurve::Control(long index) const {
    const long n = static_cast<long>(points_.size());
    if (index < 0) return points_[0] * 2.f - points_[1];
    if (index >= n) return points_[n - 1] * 2.f - points_[n - 2];
    return points_[static_cast<std::size_t>(index)];
}

Vec3 PathCurve::Evaluate(std::size_t segment, float u) const {
    if (!smooth_) return glm::mix(points_[segment], points_[segment + 1], u);
    const long i = static_cast<long>(segment);
    const Vec3 p0 = Control(i - 1), p1 = Control(i), p2 = Control(i + 1), p3 = Control(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

Vec3 PathCurve::Tangent(std::size_t segment, float u) const {
    if (!smooth_) return points_[segment + 1] - points_[segment];
    const long i = static_cast<long>(segment);
    const Vec3 p0 = Control(i - 1), p1 = Control(i), p2 = Control(i + 1), p3 = Control(i + 2);
    return 0.5f * ((p2 - p0) + 2.f * (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u +
                   3.f * (3.f * p1 - p0 - 3.f * p2 + p3) * u * u);
}

PathCurve::Located PathCurve::Locate(float distance) const {
    const std::size_t segments = points_.size() - 1;
    const float d = std::clamp(distance, 0.f, Length());
    // The first segment whose end lies at or beyond d; zero-length segments are skipped.
    auto end = std::lower_bound(pointDistance_.begin() + 1, pointDistance_.end(), d);
    std::size_t s =
        std::min<std::size_t>(std::size_t(end - pointDistance_.begin()) - 1, segments - 1);
    const float start = pointDistance_[s], stop = pointDistance_[s + 1];
    if (stop <= start) return {s, 1.f};
    if (!smooth_) return {s, (d - start) / (stop - start)};
    const float* table = samples_.data() + s * (kSamplesPerSegment + 1);
    const float* hit = std::lower_bound(table + 1, table + kSamplesPerSegment + 1, d);
    const int k = std::min(int(hit - table), kSamplesPerSegment);
    const float a = table[k - 1], b = table[k];
    const float within = b > a ? (d - a) / (b - a) : 1.f;
    return {s, (float(k - 1) + within) / kSamplesPerSegment};
}

Vec3 PathCurve::PointAt(float distance) const {
    if (points_.empty()) return Vec3(0.f);
    if (points_.size() == 1) return points_[0];
    const Located at = Locate(distance);
    return Evaluate(at.segment, at.u);
}

Vec3 PathCurve::DirectionAt(float distance) const {
    if (points_.size() < 2 || Length() <= 0.f) return Vec3(0.f);
    const Located at = Locate(distance);
    Vec3 t = Tangent(at.segment, at.u);
    // A curve can stall at a point where its neighbours double back; take the chord then.
    if (glm::length(t) < 1e-6f) t = points_[at.segment + 1] - points_[at.segment];
    const float len = glm::length(t);
    return len > 1e-6f ? t / len : Vec3(0.f);
}

float PathCurve::DistanceOfPoint(std::size_t index) const {
    if (pointDistance_.empty()) return 0.f;
    return pointDistance_[std::min(index, pointDistance_.size() - 1)];
}

}  // namespace kv
