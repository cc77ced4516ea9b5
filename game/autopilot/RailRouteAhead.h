#pragma once
// The line ahead of the train as a row of points a couple of metres apart,
// found by walking the rail network the way the wheels would: along the track
// the train stands on, then onto whichever joining track is open (a junction's
// switched route). The autopilot measures every place it cares about along it.

#include <cstdint>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class RailRouteAhead {
public:
    /// Spacing of the route's points, metres.
    static constexpr float kStep = 2.f;

    /// Walks from the rail point nearest `position`, in the direction of
    /// `forward`, for up to `length` metres. Returns false when no rail is near.
    /// `searchTracks` looks for the scene's tracks again (a search visits every
    /// component); otherwise the tracks found last time are used, resampled
    /// where they moved.
    bool Build(const kv::Vec3& position, const kv::Vec3& forward, float length,
               bool searchTracks = true);

    /// Distance along the route to the first point inside the box (grown by
    /// `margin` metres on every side), or a negative number when the route
    /// does not pass through it.
    float DistanceTo(const kv::BoxCollider& box, float margin) const;

    /// Distance along the route to the point nearest `point`, when that point
    /// lies within `maxOffset` metres of the route; else negative.
    float DistanceNearest(const kv::Vec3& point, float maxOffset) const;

    /// Metres of line found ahead; shorter than asked when the line ends.
    float length() const { return points_.empty() ? 0.f : distances_.back(); }
    /// True when the walk stopped because no open track continues.
    bool endsAhead() const { return endsAhead_; }
    const std::vector<kv::Vec3>& points() const { return points_; }
    const std::vector<float>& distances() const { return distances_; }

private:
    struct Track {
        kv::Ref<kv::RailTrack> track;
        std::vector<kv::Vec3> points;  // world space, kStep apart
        kv::Mat4 pose{1};
        std::size_t pieceCount = 0;
        float layoutLength = 0;
    };
    void RefreshTracks(bool search);
    int FindContinuation(int from, const kv::Vec3& end, const kv::Vec3& heading) const;

    std::vector<Track> tracks_;
    std::vector<kv::Vec3> points_;
    std::vector<float> distances_;
    bool endsAhead_ = false;
};

}  // namespace kovalane
