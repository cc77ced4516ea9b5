#pragma once
// Draws a mesh at its object's transform with one material. The mesh is a
// primitive (box, cylinder, plane) made from size and segments, or a generated
// mesh named in the mesh library (rails, platforms, trains...).

#include <string>

#include "engine/core/Math.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Surfaces.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Component.h"

namespace kv {

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    Vec3 size{1, 1, 1};    // box extents; cylinder: x diameter, y height; plane: x by z
    int segments = 12;     // cylinder sides, plane cells per side
    std::string meshName;  // for MeshKind::Generated
    // The material.
    Vec4 color{1, 1, 1, 1};
    Vec4 lightmapTint{1, 1, 1, 1};  // baked light and shade multiplied in
    std::string texture;            // a generated texture's name; empty = none
    Vec2 textureOffset{0, 0};       // shifts the texture (scrolling water, clouds)
    // What the whole mesh is made of (grass, brick...), over faces its vertices
    // leave plain; see Surfaces.h. Ignored when a texture is named.
    Surface surface = Surface::None;
    float glow = 0;           // 1: a lamp or a window, glass by day, shining at night
    float steadyGlow = 0;     // 1: shines its colour day and night (signal aspects, lamps on)
    bool fadesByDay = false;  // translucent light (a lamp's pool): shown only as the sky darkens
    int lightmapIndex = -1;   // into the scene's Lightmaps; -1 = none
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    // The far look. From lodDistance on (camera to the mesh's centre) the
    // generated mesh lodMeshName is drawn instead, or nothing when it is empty;
    // 0 draws the mesh at every distance. The camera sees the object by a
    // sphere round both meshes.
    float lodDistance = 0;
    std::string lodMeshName;

    /// Draws a mesh built in code (sets the kind to Generated).
    void SetMesh(MeshId id);
    /// The mesh as the fields now describe it; empty when a named mesh does not exist.
    MeshId ResolveMesh();
    /// The far mesh; empty when lodMeshName is empty or not built yet.
    MeshId ResolveLodMesh();
    TextureId ResolveTexture();

private:
    // What the cached ids were made from, so a field changed by a scenario or a
    // tween is picked up without a lookup every frame.
    MeshId meshId_;
    MeshKind builtKind_ = MeshKind::Generated;
    Vec3 builtSize_{0, 0, 0};
    int builtSegments_ = -1;
    std::string builtName_;
    bool explicitMesh_ = false;
    TextureId textureId_;
    std::string builtTexture_;
    MeshId lodMeshId_;
    std::string builtLodName_;
};

}  // namespace kv
