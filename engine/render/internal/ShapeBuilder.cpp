// Shape builder: the bridge from a scene's compact description to a mesh.
//
// The one decision to know: meshes are shared by description. The library
// name is made from every parameter, so a hundred identical trees, or the
// twelve wheel sets of a train, are one mesh drawn as one instanced batch,
// and building a second copy of a train costs a map lookup.
// It never edits a mesh another object uses: a changed description is a new
// name, and the old mesh stays for whoever still draws it.

#include "engine/render/internal/ShapeBuilder.h"

#include <algorithm>

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/shapes/ShapeCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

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
    if (p.shape == ShapeKind::Tree) CastContactShadow(p);
}

void ShapeBuilder::CastContactShadow(const ShapeParams& p) {
    // A tree stands in a soft pool of shade as wide as its crown.
    ShapeParams shade;
    shade.shape = ShapeKind::ContactShadow;
    const float r = std::clamp(p.radius, 0.5f, 10.f);
    shade.width = shade.length = r * 1.3f;
    shade.radius = r * 0.7f;
    shade.bodyColor = Vec4(0.02f, 0.05f, 0.02f, 0.42f);
    const std::string key = ShapeKey(shade);
    if (!MeshLibrary::Find(key)) MeshLibrary::Add(key, ShapeCatalog::Build(shade));
    GameObject* child = nullptr;
    for (GameObject* c : gameObject().children())
        if (c->name() == "ContactShadow") child = c;
    if (!child) {
        child = gameObject().world().CreateObject("ContactShadow", &gameObject());
        child->transform().localPosition = Vec3(0, 0.04f, 0);
    }
    MeshRenderer* r2 = child->GetComponent<MeshRenderer>();
    if (!r2) r2 = child->AddComponent<MeshRenderer>();
    r2->mesh = MeshKind::Generated;
    r2->meshName = key;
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
