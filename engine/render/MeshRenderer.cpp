/*
 * Resolves a renderer's fields to mesh and texture ids, keeping beside each cached id the values
 * it was made from. A resolve call compares those with the fields and goes to the library only
 * when they differ or the id is still empty. The near mesh has one cache slot, shared by
 * primitives, named meshes and ids handed to SetMesh; the far mesh and the texture have their own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Reflection.h"

namespace kv {

namespace {
[[maybe_unused]] const bool kMeshKindEnum = RegisterEnum<MeshKind>();
}

void MeshRenderer::SetMesh(MeshId id) {
    mesh = MeshKind::Generated;
    meshName.clear();
    // Forgetting the old name matters: otherwise naming that same mesh again would match the cache
    // and return the id given here.
    builtName_.clear();
    builtKind_ = MeshKind::Generated;
    meshId_ = id;
    explicitMesh_ = true;
}

MeshId MeshRenderer::ResolveMesh() {
    if (mesh == MeshKind::Generated) {
        if (explicitMesh_ && meshName.empty()) return meshId_;
        if (builtKind_ != MeshKind::Generated || builtName_ != meshName || !meshId_) {
            explicitMesh_ = false;
            builtKind_ = MeshKind::Generated;
            builtName_ = meshName;
            meshId_ = MeshLibrary::Find(meshName);  // may be built later: asked again until found
        }
        return meshId_;
    }
    // Sizes are compared exactly, so a tween from 1 to 1.5 asks for another shape at each new
    // value seen on the way.
    if (builtKind_ != mesh || builtSize_ != size || builtSegments_ != segments || !meshId_) {
        explicitMesh_ = false;
        builtKind_ = mesh;
        builtSize_ = size;
        builtSegments_ = segments;
        meshId_ = MeshLibrary::Shape(mesh, size, segments);
    }
    return meshId_;
}

MeshId MeshRenderer::ResolveLodMesh() {
    if (lodMeshName.empty()) return {};
    if (builtLodName_ != lodMeshName || !lodMeshId_) {
        builtLodName_ = lodMeshName;
        lodMeshId_ = MeshLibrary::Find(lodMeshName);  // may be built later: asked again until found
    }
    return lodMeshId_;
}

TextureId MeshRenderer::ResolveTexture() {
    // An empty name is looked up once, when it replaces another; a name not found is asked for on
    // each call.
    if (texture != builtTexture_ || (!textureId_ && !texture.empty())) {
        builtTexture_ = texture;
        textureId_ = TextureLibrary::Find(texture);
    }
    return textureId_;
}

KV_REGISTER_COMPONENT(MeshRenderer) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("size", &MeshRenderer::size);
    t.Field("segments", &MeshRenderer::segments);
    t.Field("meshName", &MeshRenderer::meshName);
    t.Field("color", &MeshRenderer::color);
    t.Field("lightmapTint", &MeshRenderer::lightmapTint);
    t.Field("texture", &MeshRenderer::texture);
    t.Field("textureOffset", &MeshRenderer::textureOffset);
    t.Field("surface", &MeshRenderer::surface);
    t.Field("glow", &MeshRenderer::glow);
    t.Field("steadyGlow", &MeshRenderer::steadyGlow);
    t.Field("fadesByDay", &MeshRenderer::fadesByDay);
    t.Field("lightmapIndex", &MeshRenderer::lightmapIndex);
    t.Field("lightmapScaleOffset", &MeshRenderer::lightmapScaleOffset);
    t.Field("lodDistance", &MeshRenderer::lodDistance);
    t.Field("lodMeshName", &MeshRenderer::lodMeshName);
}

}  // namespace kv
