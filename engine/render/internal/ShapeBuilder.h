#pragma once
// Gives its object a generated mesh: a train part, a platform, a tree... made
// from the few numbers below (see ShapeParams for what each shape reads).
// The mesh goes into the mesh library under a name made from the numbers, so
// every object with the same description draws the same mesh in one batch,
// and the MeshRenderer on the object (added if missing) is pointed at it.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/shapes/ShapeParams.h"
#include "engine/scene/Component.h"

namespace kv {

class ShapeBuilder : public Component {
public:
    ShapeKind shape = ShapeKind::CarBody;
    float length = 20;
    float width = 3;
    float height = 4;
    float radius = 0.45f;
    float frontNose = 0;
    float rearNose = 0;
    NoseStyle noseStyle = NoseStyle::Flat;
    int cabEnds = 0;
    float windowPitch = 1.6f;
    int count = 0;
    int detail = 8;
    float seed = 0;
    Vec4 bodyColor{0.85f, 0.12f, 0.12f, 1};
    Vec4 stripeColor{0.95f, 0.95f, 0.95f, 1};
    Vec4 windowColor{0.12f, 0.16f, 0.22f, 1};
    Vec4 roofColor{0.55f, 0.57f, 0.60f, 1};
    Vec4 accentColor{0.15f, 0.15f, 0.17f, 1};

    ShapeParams Params() const;
    /// Builds (or finds) the mesh and points the object's MeshRenderer at it.
    /// Called when the component is created; call again after changing fields.
    void Build();
    /// The library name of the mesh it last built; empty before.
    const std::string& builtMeshName() const { return builtName_; }

protected:
    void OnCreate() override;

private:
    void CastContactShadow(const ShapeParams& p);
    std::string builtName_;
};

}  // namespace kv
