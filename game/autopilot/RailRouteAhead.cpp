/*
 * Samples the scene's rail tracks into world-space points, then strings them into one route that
 * starts beside a given position and runs on in the direction of travel. Build must come first: it
 * refreshes the sampled tracks, picks the nearest sample and walks from track to track, filling
 * two parallel arrays of points and running distances. DistanceTo and DistanceNearest only read
 * those arrays, so they answer for the last Build and give -1 when nothing on that route matches.
 */
#include "game/autopilot/RailRouteAhead.h"

#include <algorithm>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/TrackLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace kovalane {

namespace {
// Track ends closer than this join (the layouts themselves join within 5 cm).
constexpr float kJoin = 0.3f;
// The route's points lie on the rail head; volumes stand on the track bed,
// so a point is tested this far above the rail.
constexpr float kProbeHeight = 1.5f;

// The tolerance keeps rounding noise from forcing a resample. On a match the stored pose stays as
// it was, so slow drift adds up against it until the track is sampled again.
bool SamePose(const kv::Mat4& a, const kv::Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}
}  // namespace

void RailRouteAhead::RefreshTracks(bool search) {
    kv::World* world = kv::World::Current();
    if (!world) {
        tracks_.clear();
        return;
    }
    std::vector<kv::RailTrack*> found;
    if (search) {
        found = world->FindObjectsOfType<kv::RailTrack>(true);
    } else {
        // Without a search only tracks already held are looked at again, so a newly laid one stays
        // unknown until the next search.
        for (const Track& k : tracks_)
            if (kv::RailTrack* t = k.track.get()) found.push_back(t);
    }
    std::vector<Track> fresh;
    for (kv::RailTrack* t : found) {
        // Whether a track is active or open is not asked here but during the walk, so one that is
        // switched off keeps its samples.
        if (!t->IsBuilt()) continue;
        const kv::TrackLayout& layout = t->layout();
        const kv::Mat4 pose = t->transform().localToWorld();
        // Sampling a 6 km line costs more than the walk: keep the samples of a
        // track until it moves (the endless line moves whole patterns).
        auto old = std::find_if(tracks_.begin(), tracks_.end(),
                                [&](const Track& k) { return k.track.get() == t; });
        if (old != tracks_.end() && old->pieceCount == layout.pieces.size() &&
            old->layoutLength == layout.Length() && SamePose(old->pose, pose)) {
            fresh.push_back(std::move(*old));
            continue;
        }
        Track k;
        k.track = t;
        k.pose = pose;
        k.pieceCount = layout.pieces.size();
        k.layoutLength = layout.Length();
        for (const kv::TrackPiece& piece : layout.pieces) {
            // Rounding up keeps the spacing at or below kStep: a piece 2.5 steps long gets 3
            // intervals.
            const int n = std::max(1, static_cast<int>(std::ceil(piece.length / kStep)));
            // Later pieces start at 1 because their first point is the previous piece's last.
            for (int i = k.points.empty() ? 0 : 1; i <= n; ++i)
                k.points.push_back(
                    kv::Vec3(pose * kv::Vec4(piece.Sample(piece.length * i / n).position, 1)));
        }
        // Two points are the minimum the walk relies on: FindContinuation reads the second and the
        // last but one, and Build takes a heading from the final pair.
        if (k.points.size() >= 2) fresh.push_back(std::move(k));
    }
    tracks_ = std::move(fresh);
}

// Returns the track index times two, plus one when it is entered at its last point, or -1 when
// nothing joins. The dot product rejects a track that touches the end but leads back the way the
// train came.
int RailRouteAhead::FindContinuation(int from, const kv::Vec3& end, const kv::Vec3& heading) const {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        if (i == from) continue;
        const Track& k = tracks_[i];
        kv::RailTrack* t = k.track.get();
        if (!t || !t->isActiveAndEnabled() || !t->IsOpen()) continue;
        // Joined at its first point running on, or at its last point running back.
        const kv::Vec3& first = k.points.front();
        const kv::Vec3& last = k.points.back();
        if (glm::distance(first, end) < kJoin && glm::dot(k.points[1] - first, heading) > 0)
            return i * 2;
        if (glm::distance(last, end) < kJoin &&
            glm::dot(k.points[k.points.size() - 2] - last, heading) > 0)
            return i * 2 + 1;
    }
    return -1;
}

bool RailRouteAhead::Build(const kv::Vec3& position, const kv::Vec3& forward, float length,
                           bool searchTracks) {
    RefreshTracks(searchTracks || tracks_.empty());
    points_.clear();
    distances_.clear();
    endsAhead_ = false;

    int track = -1;
    int index = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        kv::RailTrack* t = tracks_[i].track.get();
        if (!t || !t->isActiveAndEnabled() || !t->IsOpen()) continue;
        const std::vector<kv::Vec3>& p = tracks_[i].points;
        for (int j = 0; j < static_cast<int>(p.size()); ++j) {
            const kv::Vec3 d = p[j] - position;
            // Height counts less: the body rides above the rail head.
            const float score = d.x * d.x + d.z * d.z + 0.25f * d.y * d.y;
            // With height weighted by a quarter, a sample 2 m below scores 1, the same as one 1 m
            // to the side.
            if (score < best) {
                best = score;
                track = i;
                index = j;
            }
        }
    }
    // The score is a squared distance, hence the squared 10 m. On failure the route stays empty.
    if (track < 0 || best > 10.f * 10.f) return false;

    const std::vector<kv::Vec3>* p = &tracks_[track].points;
    const int next = std::min(index + 1, static_cast<int>(p->size()) - 1);
    const int prev = std::max(index - 1, 0);
    int dir = glm::dot((*p)[next] - (*p)[prev], forward) >= 0 ? 1 : -1;
    points_.push_back((*p)[index]);
    // Distances count from the nearest sample, not from the position itself.
    distances_.push_back(0);
    // A junction's routes are a few hundred metres at most; a loop of tracks
    // cannot make this walk run away, because it stops at `length`.
    while (distances_.back() < length) {
        const int j = index + dir;
        if (j < 0 || j >= static_cast<int>(p->size())) {
            const kv::Vec3 heading = (*p)[index] - (*p)[index - dir];
            const int join = FindContinuation(track, (*p)[index], heading);
            if (join < 0) {
                endsAhead_ = true;
                break;
            }
            // Undoes the packing: 7 means track 3 entered at its last point and walked backwards.
            track = join / 2;
            p = &tracks_[track].points;
            index = (join % 2 == 0) ? 0 : static_cast<int>(p->size()) - 1;
            dir = (join % 2 == 0) ? 1 : -1;
            // The joint itself is not added again; the next turn measures from the old track's end
            // to the new track's second point.
            continue;
        }
        index = j;
        distances_.push_back(distances_.back() + glm::distance(points_.back(), (*p)[index]));
        points_.push_back((*p)[index]);
    }
    return true;
}

float RailRouteAhead::DistanceTo(const kv::BoxCollider& box, float margin) const {
    const kv::Mat4 toLocal = box.transform().worldToLocal();
    const kv::Vec3 scale = glm::max(glm::abs(box.transform().lossyScale()), kv::Vec3(1e-4f));
    // The margin is in metres but the box is tested in its own space: 2 m at scale 4 becomes 0.5.
    const kv::Vec3 half = box.size * 0.5f + kv::Vec3(margin) / scale;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const kv::Vec3 local =
            kv::Vec3(toLocal * kv::Vec4(points_[i] + kv::Vec3(0, kProbeHeight, 0), 1)) - box.center;
        // The first sample inside wins. The edge was crossed somewhere since the sample before, so
        // half a step is taken off.
        if (std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y + kProbeHeight &&
            std::fabs(local.z) <= half.z)
            return std::max(0.f, distances_[i] - kStep * 0.5f);
    }
    return -1;
}

float RailRouteAhead::DistanceNearest(const kv::Vec3& point, float maxOffset) const {
    // Starting from the squared offset makes it the cutoff: with 3 m, a sample 2 m aside passes as
    // 4 against 9. Height is ignored, and on a tie the farther sample along the route wins.
    float best = maxOffset * maxOffset;
    float at = -1;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const kv::Vec3 d = points_[i] - point;
        const float flat = d.x * d.x + d.z * d.z;
        if (flat <= best) {
            best = flat;
            at = distances_[i];
        }
    }
    return at;
}

}  // namespace kovalane
