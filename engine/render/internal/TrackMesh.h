#pragma once
// Draws the RailTrack on its object: rails, sleepers, ballast, embankment and
// (on electric lines) the contact wire with its masts, all generated from the
// track's own piece list, so a line is described once for the wheels and the
// eye alike. The line is cut into chunks (child objects "TrackChunk_i") so
// the renderer culls what the camera does not see; the sleepers go in shorter
// pieces ("TrackDetail_i") on `detailLayer`, which cameras draw only nearby,
// and from `sleeperDistance` on each piece is drawn as one flat band: there
// the sleepers are less than a pixel apart and cost far more than they show.
// From `railDistance` on a chunk is drawn without its rails and contact wire,
// which are a fraction of a pixel wide there.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kv {

class TrackMesh : public Component {
public:
    float chunkLength = 120;
    float sleeperSpacing = 0.6f;
    bool ballast = true;
    bool embankment = true;
    float groundHeight = 0;  // in the track's space
    float poleSpacing = 0;   // 0 = no catenary
    int poleSide = 1;
    float wireHeight = 5.5f;
    int detailLayer = 8;
    float detailChunkLength = 30;  // sleeper pieces, at most chunkLength
    float sleeperDistance = 70;    // 0 = sleepers at every distance
    float railDistance = 250;      // chunks this far drop rails and wire; 0 = never
    Vec4 railColor{0.50f, 0.47f, 0.44f, 1};
    Vec4 sleeperColor{0.55f, 0.52f, 0.48f, 1};
    Vec4 ballastColor{0.52f, 0.49f, 0.45f, 1};
    Vec4 embankmentColor{0.42f, 0.55f, 0.30f, 1};
    Vec4 poleColor{0.38f, 0.40f, 0.42f, 1};

    /// (Re)builds the chunks from the RailTrack's pieces; false (and a log line
    /// naming the object) when there is no track or its pieces do not join up.
    bool Build();
    int chunkCount() const { return chunks_; }
    /// Triangles of the whole line, coarse and detail parts together.
    long long triangleCount() const { return triangles_; }

protected:
    void OnCreate() override;

private:
    int chunks_ = 0;
    long long triangles_ = 0;
};

}  // namespace kv
