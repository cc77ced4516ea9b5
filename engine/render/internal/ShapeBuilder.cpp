// Shape builder: the bridge from a scene's compact description to a mesh.
//
// The one decision to know: meshes are shared by description. The library
// name is made from every parameter, so a hundred identical trees, or the
// twelve wheel sets of a train, are one mesh drawn as one instanced batch,
// and building a second copy of a train costs a map lookup.
// It never edits a mesh another object uses: a changed description is a new
// name, and the old mesh stays for whoever still draws it.

#include "engine/render/internal/ShapeBuilder.h"

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/shapes/ShapeCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kv {

namespace {
[[maybe_unused]] const bool kShapeKindEnum = RegisterEnum<ShapeKind>();
[[maybe_unused]] const bool kNoseStyleEnum = RegisterEnum<NoseStyle>();
}  // namespace

ShapeParams ShapeBuilder::Params() const {
    ShapeParams p;
    p.shape = shape;
    p.length = length;
    p.width = width;
    p.height = height;
    p.radius = radius;
    p.frontNose = frontNose;
    p.rearNose = rearNose;
    p.noseStyle = noseStyle;
    p.cabEnds = cabEnds;
    p.windowPitch = windowPitch;
    p.count = count;
    p.detail = detail;
    p.seed = seed;
    p.bodyColor = bodyColor;
    p.stripeColor = stripeColor;
    p.windowColor = windowColor;
    p.roofColor = roofColor;
    p.accentColor = accentColor;
    return p;
}

void ShapeBuilder::Build() {
    const ShapeParams p = Params();
    const std::string key = ShapeKey(p);
    if (!MeshLibrary::Find(key)) MeshLibrary::Add(key, ShapeCatalog::Build(p));
    MeshRenderer* r = gameObject().GetComponent<MeshRenderer>();
    if (!r) r = gameObject().AddComponent<MeshRenderer>();
    r->mesh = MeshKind::Generated;
    r->meshName = key;
    builtName_ = key;
}

void ShapeBuilder::OnCreate() {
    Build();
}

KV_REGISTER_COMPONENT(ShapeBuilder) {
    t.Field("shape", &ShapeBuilder::shape);
    t.Field("length", &ShapeBuilder::length);
    t.Field("width", &ShapeBuilder::width);
    t.Field("height", &ShapeBuilder::height);
    t.Field("radius", &ShapeBuilder::radius);
    t.Field("frontNose", &ShapeBuilder::frontNose);
    t.Field("rearNose", &ShapeBuilder::rearNose);
    t.Field("noseStyle", &ShapeBuilder::noseStyle);
    t.Field("cabEnds", &ShapeBuilder::cabEnds);
    t.Field("windowPitch", &ShapeBuilder::windowPitch);
    t.Field("count", &ShapeBuilder::count);
    t.Field("detail", &ShapeBuilder::detail);
    t.Field("seed", &ShapeBuilder::seed);
    t.Field("bodyColor", &ShapeBuilder::bodyColor);
    t.Field("stripeColor", &ShapeBuilder::stripeColor);
    t.Field("windowColor", &ShapeBuilder::windowColor);
    t.Field("roofColor", &ShapeBuilder::roofColor);
    t.Field("accentColor", &ShapeBuilder::accentColor);
    t.Method("Build", &ShapeBuilder::Build);
}

}  // namespace kv
