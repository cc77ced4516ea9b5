#pragma once
// The railway itself, generated from the same piece layout the wheels run
// on: rails, sleepers, the ballast bed and its embankment, the contact wire
// and catenary masts. Built in chunks along the line so the renderer can
// cull what is behind the camera or far away.

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/TrackLayout.h"
#include "engine/render/MeshData.h"

namespace kv {

struct TrackStyle {
    float sleeperSpacing = 0.6f;
    bool ballast = true;
    bool embankment = true;
    float groundHeight = 0;   // in the track's space; the embankment reaches down to it
    float poleSpacing = 0;    // 0 = no catenary
    int poleSide = 1;         // +1: masts on the right of the direction of laying, -1: left
    float wireHeight = 5.5f;  // contact wire above the rail
    Vec4 railColor{0.50f, 0.47f, 0.44f, 1};
    Vec4 sleeperColor{0.55f, 0.52f, 0.48f, 1};
    Vec4 ballastColor{0.52f, 0.49f, 0.45f, 1};
    Vec4 embankmentColor{0.42f, 0.55f, 0.30f, 1};
    Vec4 poleColor{0.38f, 0.40f, 0.42f, 1};
};

/// What one stretch of line is drawn with: the coarse parts (rails, bed,
/// wire, masts), the same without rails and wire for far away, where they
/// are less than a pixel wide, and the sleepers, drawn only nearby.
struct TrackChunkMeshes {
    MeshData main;
    MeshData far;
    MeshData detail;
};

class TrackShapes {
public:
    /// Where the line is at distance s from its start (clamped to the line).
    static TrackPose PoseAt(const TrackLayout& layout, float s);
    /// The meshes of the stretch from s0 to s1 (distances along the rail).
    static TrackChunkMeshes Chunk(const TrackLayout& layout, float s0, float s1,
                                  const TrackStyle& style);
    /// Only the sleepers of the stretch (what Chunk puts in detail).
    static MeshData Sleepers(const TrackLayout& layout, float s0, float s1,
                             const TrackStyle& style);
    /// The far look of those sleepers: one flat strip under the rails, in the
    /// shade the sleepers show at a distance where they are a pixel apart.
    static MeshData SleeperBand(const TrackLayout& layout, float s0, float s1,
                                const TrackStyle& style);

    static constexpr float kRailHalfGauge =
        0.7175f;                                // rail head centres: standard gauge plus the head
    static constexpr float kRailDepth = 0.16f;  // rail head top to rail foot
    static constexpr float kSleeperDepth = 0.16f;
    static constexpr float kSleeperHalfLength = 1.3f;
    static constexpr float kBedTop = -0.30f;  // ballast top under the rail head
    static constexpr float kBedFoot = -0.85f;
};

}  // namespace kv
