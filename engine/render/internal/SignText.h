#pragma once
// Gives its object a sign: a board on its posts with `text` in block letters
// on both faces (see SignShapes). Like ShapeBuilder, the mesh goes into the
// mesh library under a name made from the fields, so every sign with the same
// words and colours is one mesh, and the object's MeshRenderer (added if
// missing) is pointed at it. From `lettersUntil` metres on the board is drawn
// without its letters (a few hundred triangles a name, too small to read
// there), as the renderer's far mesh.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/shapes/SignShapes.h"
#include "engine/scene/Component.h"

namespace kv {

class SignText : public Component {
public:
    std::string text;
    float letterHeight = 0.35f;
    float postHeight = 2.0f;
    int posts = 2;
    Vec4 boardColor{0.1f, 0.25f, 0.6f, 1};
    Vec4 letterColor{1, 1, 1, 1};
    Vec4 postColor{0.25f, 0.25f, 0.27f, 1};
    float lettersUntil = 80;  // 0: the letters at every distance

    SignParams Params() const;
    /// Builds (or finds) the mesh and points the object's MeshRenderer at it;
    /// call again after changing the text.
    void Build();
    const std::string& builtMeshName() const { return builtName_; }

protected:
    void OnCreate() override;

private:
    std::string builtName_;
};

}  // namespace kv
