#pragma once
// The ground beside the line: a heightfield strip laid along +Z from its
// origin, level in a corridor round the line (where rails, masts, platforms
// and signals stand) and rising or falling beyond it into banks, hills,
// valleys, a mountain or a sea shore. One height function says where the
// ground is; the mesh samples it on a grid that is fine near the line and
// coarse far out, and the line generators ask the same function (mirrored in
// content/generators/terrain.py) for every object's foot.

#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace kv {

KV_ENUM(
    TerrainFeatureKind,
    Valley = 0,    // land and line drop by `height` between from and to (a river under a bridge)
    Mountain = 1,  // land rises by `height`; the corridor stays open (a tunnel's hill)
    Sea = 2,       // on side `side`, beyond `width` from the line, land falls `height` under water
    Level = 3,     // land and corridor go to `height` across the whole strip (a road, a cross line)
    Rise = 4,      // the corridor rises by `height` with the rails (linear ramps of `ramp`)
    Mound = 5,     // the land (not the corridor) rises by `height`: a hill the line cuts through
);

/// One shaping of the strip between `from` and `to` (z, full strength),
/// fading in and out over `ramp` metres on either side.
struct TerrainFeature {
    TerrainFeatureKind kind = TerrainFeatureKind::Valley;
    float from = 0;
    float to = 0;
    float ramp = 20;
    float height = 0;
    float side = 1;   // Sea: -1 left of the line, +1 right
    float width = 0;  // Sea: distance from the line to where the shore starts falling
};

struct TerrainParams {
    float length = 300;    // along +Z from the origin
    float left = 200;      // extent to -X
    float right = 200;     // extent to +X
    float corridor = 4.5;  // half width of the level ground round the line
    float bankRun = 1.5f;  // banks run this many metres sideways per metre of height
    float flatLeft = 60;   // the land stays level this far from the line (fields, houses)
    float flatRight = 60;
    float hills = 0;  // height of the rolling hills beyond the level land
    float seed = 0;   // varies the hills without a random generator
    // The line's centre moves sideways by `shiftOffset` between shiftFrom and
    // shiftTo (an S-curve of two equal arcs), and the corridor follows it.
    float shiftFrom = 0;
    float shiftTo = 0;
    float shiftOffset = 0;
    std::vector<TerrainFeature> features;
    float rowSpacing = 15;  // metres between grid rows along the line
    bool coarse = false;    // the far look: rows three times as far apart, the same columns
    Vec4 grass{0.42f, 0.60f, 0.30f, 1};
    Vec4 grassHigh{0.55f, 0.66f, 0.36f, 1};
    Vec4 earth{0.50f, 0.42f, 0.31f, 1};
    Vec4 rock{0.46f, 0.44f, 0.41f, 1};
    Vec4 sand{0.80f, 0.74f, 0.55f, 1};
    Vec4 snow{0.94f, 0.95f, 0.97f, 1};
};

/// Where the mesh's vertices are: rows along the line, columns across it
/// (offsets from the line's centre).
struct TerrainGrid {
    std::vector<float> rows;
    std::vector<float> columns;
};

class TerrainShapes {
public:
    /// Where the line's centre is across the strip at z.
    static float CentreX(const TerrainParams& p, float z);
    /// The ground's height at (x, z) in the strip's own space, as the function
    /// gives it (the mesh follows it to within its grid).
    static float Height(const TerrainParams& p, float x, float z);
    /// The height of the built mesh at (x, z): what an object standing there
    /// stands on. Equal to Height on every grid point, linear between.
    static float MeshHeight(const TerrainParams& p, float x, float z);
    /// The same on a grid made once (Grid(p)), for many questions about one strip.
    static float MeshHeight(const TerrainParams& p, const TerrainGrid& grid, float x, float z);
    /// The mesh of the strip between z0 and z1 (clamped to the strip).
    static MeshData Chunk(const TerrainParams& p, float z0, float z1);
    /// The grid's offsets from the line's centre, left to right: the fixed
    /// ones, less every column that is level with both its neighbours all
    /// along the strip (dropping it changes no point of the surface). The
    /// near and the far look share them.
    static std::vector<float> Columns(const TerrainParams& p);
    static TerrainGrid Grid(const TerrainParams& p);
    /// The grid's row positions along the whole strip.
    static std::vector<float> Rows(const TerrainParams& p);
};

}  // namespace kv
