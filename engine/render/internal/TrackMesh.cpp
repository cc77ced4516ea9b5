// Track mesh: the visible railway beside the RailTrack that carries the wheels.
//
// The one decision to know: it reads the track's fields (the piece list a
// scene or a pattern wrote), never a second description, and builds once
// when created. Chunks are children with their own MeshRenderers, named by
// index, so building again reuses them instead of piling up objects; their
// meshes are named by what they draw, so equal lines share them. It never moves or switches the
// track; junction colliders and physics stay the RailTrack's business.

#include "engine/render/internal/TrackMesh.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/TrackLayout.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/shapes/TrackShapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv {

namespace {

GameObject* ChildNamed(GameObject& parent, const std::string& name) {
    for (GameObject* c : parent.children())
        if (c->name() == name && !c->IsDestroyed()) return c;
    return nullptr;
}

MeshRenderer& Show(GameObject& owner, const std::string& childName, const std::string& meshName,
                   MeshData mesh, int layer) {
    GameObject* child = ChildNamed(owner, childName);
    if (!child) child = owner.world().CreateObject(childName, &owner);
    child->setLayer(layer);
    MeshRenderer* r = child->GetComponent<MeshRenderer>();
    if (!r) r = child->AddComponent<MeshRenderer>();
    MeshLibrary::Add(meshName, std::move(mesh));
    r->mesh = MeshKind::Generated;
    r->meshName = meshName;
    return *r;
}

}  // namespace

bool TrackMesh::Build() {
    chunks_ = 0;
    triangles_ = 0;
    RailTrack* track = gameObject().GetComponent<RailTrack>();
    if (!track) {
        Log::Error("TrackMesh on " + gameObject().Path() + ": no RailTrack on the object");
        return false;
    }
    TrackLayout layout;
    std::vector<std::string> errors;
    if (!ParseTrackLayout(track->Describe(), &layout, &errors)) {
        std::string why = errors.empty() ? std::string("bad pieces") : errors.front();
        Log::Error("TrackMesh on " + gameObject().Path() + ": " + why);
        return false;
    }
    TrackStyle style;
    // A number that is not finite keeps the default look instead of spoiling the mesh.
    auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    style.sleeperSpacing = finite(sleeperSpacing, style.sleeperSpacing);
    style.ballast = ballast;
    style.embankment = embankment;
    style.groundHeight = finite(groundHeight, style.groundHeight);
    style.poleSpacing = finite(poleSpacing, 0);
    style.poleSide = poleSide;
    style.wireHeight = finite(wireHeight, style.wireHeight);
    style.railColor = railColor;
    style.sleeperColor = sleeperColor;
    style.ballastColor = ballastColor;
    style.embankmentColor = embankmentColor;
    style.poleColor = poleColor;

    const float total = layout.Length();
    const float step = std::isfinite(chunkLength) ? std::max(chunkLength, 20.f) : 120.f;
    const int count = std::max(1, int(std::ceil(total / step - 1e-4f)));
    // Named by what is drawn, not by where: two tracks with one path (copies of a
    // pattern side by side) but different pieces must not overwrite each other's
    // chunks, and identical ones may share them.
    std::string look;
    for (const Vec4* c : {&railColor, &sleeperColor, &ballastColor, &embankmentColor, &poleColor}) {
        char b[96];
        std::snprintf(b, sizeof b, "%g,%g,%g,%g;", c->x, c->y, c->z, c->w);
        look += b;
    }
    char style_[192];
    std::snprintf(style_, sizeof style_, "%g:%d:%d:%g:%g:%d:%g:%g:%g|", style.sleeperSpacing,
                  int(style.ballast), int(style.embankment), style.groundHeight, style.poleSpacing,
                  style.poleSide, style.wireHeight, step, detailChunkLength);
    const std::size_t fingerprint =
        std::hash<std::string>{}(look + style_ + track->Describe().ToJson());
    const std::string base = "#track:" + std::to_string(fingerprint) + ":";
    const int mainLayer = gameObject().layer();
    const int fineLayer = detailLayer >= 0 && detailLayer < 32 ? detailLayer : mainLayer;
    const float bareFrom = std::isfinite(railDistance) ? std::max(railDistance, 0.f) : 0.f;
    for (int i = 0; i < count; ++i) {
        TrackChunkMeshes m = TrackShapes::Chunk(layout, float(i) * step,
                                                std::min(total, float(i + 1) * step), style);
        triangles_ += static_cast<long long>(m.main.TriangleCount());
        const std::string name = base + std::to_string(i);
        if (bareFrom > 0) MeshLibrary::Add(name + ":far", std::move(m.far));
        MeshRenderer& r = Show(gameObject(), "TrackChunk_" + std::to_string(i), name,
                               std::move(m.main), mainLayer);
        r.lodDistance = bareFrom;
        r.lodMeshName = bareFrom > 0 ? name + ":far" : std::string();
    }
    // The sleepers in shorter pieces, so each piece turns into its far band close
    // to where the sleepers stop being a pixel apart, not a whole chunk later.
    const float detailStep = std::isfinite(detailChunkLength)
                                 ? std::clamp(detailChunkLength, 5.f, step)
                                 : std::min(30.f, step);
    const int details = std::max(1, int(std::ceil(total / detailStep - 1e-4f)));
    const float bandFrom = std::isfinite(sleeperDistance) ? std::max(sleeperDistance, 0.f) : 0.f;
    for (int i = 0; i < details; ++i) {
        const float s0 = float(i) * detailStep, s1 = std::min(total, float(i + 1) * detailStep);
        MeshData sleepers = TrackShapes::Sleepers(layout, s0, s1, style);
        triangles_ += static_cast<long long>(sleepers.TriangleCount());
        const std::string name = base + "sleepers" + std::to_string(i);
        if (bandFrom > 0)
            MeshLibrary::Add(name + ":far", TrackShapes::SleeperBand(layout, s0, s1, style));
        MeshRenderer& r = Show(gameObject(), "TrackDetail_" + std::to_string(i), name,
                               std::move(sleepers), fineLayer);
        r.lodDistance = bandFrom;
        r.lodMeshName = bandFrom > 0 ? name + ":far" : std::string();
    }
    chunks_ = count;
    return true;
}

void TrackMesh::OnCreate() {
    Build();
}

KV_REGISTER_COMPONENT(TrackMesh) {
    t.Field("chunkLength", &TrackMesh::chunkLength);
    t.Field("sleeperSpacing", &TrackMesh::sleeperSpacing);
    t.Field("ballast", &TrackMesh::ballast);
    t.Field("embankment", &TrackMesh::embankment);
    t.Field("groundHeight", &TrackMesh::groundHeight);
    t.Field("poleSpacing", &TrackMesh::poleSpacing);
    t.Field("poleSide", &TrackMesh::poleSide);
    t.Field("wireHeight", &TrackMesh::wireHeight);
    t.Field("detailLayer", &TrackMesh::detailLayer);
    t.Field("detailChunkLength", &TrackMesh::detailChunkLength);
    t.Field("sleeperDistance", &TrackMesh::sleeperDistance);
    t.Field("railDistance", &TrackMesh::railDistance);
    t.Field("railColor", &TrackMesh::railColor);
    t.Field("sleeperColor", &TrackMesh::sleeperColor);
    t.Field("ballastColor", &TrackMesh::ballastColor);
    t.Field("embankmentColor", &TrackMesh::embankmentColor);
    t.Field("poleColor", &TrackMesh::poleColor);
    t.Method("Build", &TrackMesh::Build);
}

}  // namespace kv
