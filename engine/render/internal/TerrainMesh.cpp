// Terrain mesh: the ground's relief as chunks under one object.
//
// The one decision to know: the meshes are named by everything they are
// built from, so two copies of a stretch (a pattern laid twice) share them,
// and a changed description is a new name rather than an edit of a mesh
// another object still draws. Numbers are clamped before building, so a
// mistyped length cannot ask for millions of triangles.

#include "engine/render/internal/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv {

namespace {

[[maybe_unused]] const bool kTerrainFeatureEnum = RegisterEnum<TerrainFeatureKind>();
constexpr std::size_t kMaxFeatures = 32;

// Has to run before any clamp: std::clamp hands a NaN straight back, since every comparison with
// it is false.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// One bad component rejects the whole colour, so a fallback is never mixed with parts of the given
// one.
Vec4 FiniteColour(const Vec4& c, const Vec4& fallback) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(c[i])) return fallback;
    return c;
}

// Turns cleaned parameters into text that serves as the grid's cache key and, hashed, as part of
// the mesh names. A new parameter that changes the relief must be added here, or a change to it
// would go unnoticed. A finite float takes at most 12 characters in %g (-1.23457e-38), so the 14
// values of the first line need about 170 of the 320 bytes.
std::string Describe(const TerrainParams& p) {
    std::string s;
    char b[320];
    std::snprintf(b, sizeof b, "%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%d|", p.length, p.left,
                  p.right, p.corridor, p.bankRun, p.flatLeft, p.flatRight, p.hills, p.seed,
                  p.shiftFrom, p.shiftTo, p.shiftOffset, p.rowSpacing, int(p.coarse));
    s += b;
    for (const TerrainFeature& f : p.features) {
        std::snprintf(b, sizeof b, "%d,%g,%g,%g,%g,%g,%g;", int(f.kind), f.from, f.to, f.ramp,
                      f.height, f.side, f.width);
        s += b;
    }
    for (const Vec4* c : {&p.grass, &p.grassHigh, &p.earth, &p.rock, &p.sand, &p.snow}) {
        std::snprintf(b, sizeof b, "%g,%g,%g,%g;", c->x, c->y, c->z, c->w);
        s += b;
    }
    return s;
}

}  // namespace

// Build and GroundHeight both start from this cleaned copy, so they work from the same limits. The
// component's own fields stay as they were set: a length of 50000 is cut to 20000 only in the
// result.
TerrainParams TerrainMesh::Params() const {
    const TerrainParams d;
    TerrainParams p;
    p.length = std::clamp(Finite(length, d.length), 1.f, 20000.f);
    p.left = std::clamp(Finite(left, d.left), 5.f, 3000.f);
    p.right = std::clamp(Finite(right, d.right), 5.f, 3000.f);
    p.corridor = std::clamp(Finite(corridor, d.corridor), 0.f, 200.f);
    p.bankRun = std::clamp(Finite(bankRun, d.bankRun), 0.05f, 20.f);
    p.flatLeft = std::clamp(Finite(flatLeft, d.flatLeft), 0.f, 3000.f);
    p.flatRight = std::clamp(Finite(flatRight, d.flatRight), 0.f, 3000.f);
    p.hills = std::clamp(Finite(hills, 0), -500.f, 500.f);
    p.seed = Finite(seed, 0);
    p.shiftFrom = Finite(shiftFrom, 0);
    p.shiftTo = Finite(shiftTo, 0);
    p.shiftOffset = std::clamp(Finite(shiftOffset, 0), -1000.f, 1000.f);
    p.rowSpacing = std::clamp(Finite(rowSpacing, d.rowSpacing), 2.f, 200.f);
    for (const TerrainFeature& f : features) {
        // Features are taken in list order, and those after the first 32 are dropped.
        if (p.features.size() >= kMaxFeatures) break;
        TerrainFeature g = f;
        g.from = Finite(f.from, 0);
        // A non-finite end falls back to the start already checked above, so from 300 with a NaN
        // end becomes 300 to 300.
        g.to = Finite(f.to, g.from);
        g.ramp = std::clamp(Finite(f.ramp, 20), 0.f, 5000.f);
        g.height = std::clamp(Finite(f.height, 0), -1000.f, 1000.f);
        // Only the sign counts: -0.2 becomes -1, while 0 and NaN become 1.
        g.side = Finite(f.side, 1) < 0 ? -1.f : 1.f;
        g.width = Finite(f.width, 0);
        p.features.push_back(g);
    }
    p.grass = FiniteColour(grass, d.grass);
    p.grassHigh = FiniteColour(grassHigh, d.grassHigh);
    p.earth = FiniteColour(earth, d.earth);
    p.rock = FiniteColour(rock, d.rock);
    p.sand = FiniteColour(sand, d.sand);
    p.snow = FiniteColour(snow, d.snow);
    return p;
}

// The grid is kept between calls and rebuilt only when the description differs from the one it was
// made for. A changed field therefore shows in the next height asked for, while the drawn chunks
// wait for Build.
float TerrainMesh::GroundHeight(float x, float z) const {
    const TerrainParams p = Params();
    const std::string key = Describe(p);
    if (key != gridKey_) {
        grid_ = TerrainShapes::Grid(p);
        gridKey_ = key;
    }
    return TerrainShapes::MeshHeight(p, grid_, x, z);
}

void TerrainMesh::Build() {
    TerrainParams fine = Params();
    TerrainParams far = fine;
    far.coarse = true;
    // Chunks end on rows both looks share, so near and far chunks meet edge to edge.
    const float rowStep = fine.rowSpacing * 3.f;
    // The chunk length is rounded to a whole number of three-row steps, and never less than one.
    // With rows 8 apart a step is 24, so 100 becomes 96 and 5 becomes 24.
    const float step = std::max(rowStep, std::round(Finite(chunkLength, 120) / rowStep) * rowStep);
    // The small subtraction keeps a rounding error in the division from adding an empty last
    // chunk: 240 over 120 stays 2, while 250 gives 3. The shortest step is 6 and the longest
    // ground 20000, which makes 3334 chunks, within the cap.
    const int count = std::clamp(int(std::ceil(fine.length / step - 1e-4f)), 1, 4000);
    const std::string base =
        "#terrain:" + std::to_string(std::hash<std::string>{}(Describe(fine))) + ":";
    const float lod = std::max(Finite(farDistance, 0), 0.f);
    triangles_ = 0;
    for (int i = 0; i < count; ++i) {
        // The last chunk stops at the ground's end: length 250 in steps of 120 gives 0 to 120, 120
        // to 240 and 240 to 250.
        const float z0 = float(i) * step, z1 = std::min(fine.length, float(i + 1) * step);
        const std::string name = base + std::to_string(i);
        MeshId id = MeshLibrary::Find(name);
        if (!id) id = MeshLibrary::Add(name, TerrainShapes::Chunk(fine, z0, z1));
        if (lod > 0 && !MeshLibrary::Find(name + ":far"))
            MeshLibrary::Add(name + ":far", TerrainShapes::Chunk(far, z0, z1));
        // Meshes found in the library count as well as new ones, so the total does not depend on
        // who built them first. Far meshes are left out.
        if (const MeshData* m = MeshLibrary::Get(id))
            triangles_ += static_cast<long long>(m->TriangleCount());
        const std::string childName = "TerrainChunk_" + std::to_string(i);
        // Looking the child up by name lets a second Build repoint the existing chunks instead of
        // stacking new ones on top.
        GameObject* child = gameObject().FindChild(childName);
        if (!child) child = gameObject().world().CreateObject(childName, &gameObject());
        // Layer and surface are copied to every chunk on each Build, as the chunks carry their own
        // renderers.
        child->setLayer(gameObject().layer());
        MeshRenderer* r = child->GetComponent<MeshRenderer>();
        if (!r) r = child->AddComponent<MeshRenderer>();
        r->mesh = MeshKind::Generated;
        r->meshName = name;
        r->surface = surface;
        r->lodDistance = lod;
        // With no far distance the name is emptied, which also clears one left by an earlier
        // Build.
        r->lodMeshName = lod > 0 ? name + ":far" : std::string();
    }
    chunks_ = count;
}

void TerrainMesh::OnCreate() {
    Build();
}

KV_REGISTER_RECORD(TerrainFeature) {
    t.Field("kind", &TerrainFeature::kind);
    t.Field("from", &TerrainFeature::from);
    t.Field("to", &TerrainFeature::to);
    t.Field("ramp", &TerrainFeature::ramp);
    t.Field("height", &TerrainFeature::height);
    t.Field("side", &TerrainFeature::side);
    t.Field("width", &TerrainFeature::width);
}

KV_REGISTER_COMPONENT(TerrainMesh) {
    t.Field("length", &TerrainMesh::length);
    t.Field("left", &TerrainMesh::left);
    t.Field("right", &TerrainMesh::right);
    t.Field("corridor", &TerrainMesh::corridor);
    t.Field("bankRun", &TerrainMesh::bankRun);
    t.Field("flatLeft", &TerrainMesh::flatLeft);
    t.Field("flatRight", &TerrainMesh::flatRight);
    t.Field("hills", &TerrainMesh::hills);
    t.Field("seed", &TerrainMesh::seed);
    t.Field("shiftFrom", &TerrainMesh::shiftFrom);
    t.Field("shiftTo", &TerrainMesh::shiftTo);
    t.Field("shiftOffset", &TerrainMesh::shiftOffset);
    t.Field("features", &TerrainMesh::features);
    t.Field("rowSpacing", &TerrainMesh::rowSpacing);
    t.Field("chunkLength", &TerrainMesh::chunkLength);
    t.Field("farDistance", &TerrainMesh::farDistance);
    t.Field("grass", &TerrainMesh::grass);
    t.Field("grassHigh", &TerrainMesh::grassHigh);
    t.Field("earth", &TerrainMesh::earth);
    t.Field("rock", &TerrainMesh::rock);
    t.Field("sand", &TerrainMesh::sand);
    t.Field("snow", &TerrainMesh::snow);
    t.Field("surface", &TerrainMesh::surface);
    t.Method("Build", &TerrainMesh::Build);
}

}  // namespace kv
