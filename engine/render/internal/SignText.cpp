// Sign text: the bridge from a scene's words to a sign's mesh, shared by
// description the way generated shapes are.

#include "engine/render/internal/SignText.h"

#include <string>

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kv {

// lettersUntil is left out because it only sets where the renderer switches meshes; signs that
// differ in nothing else share their lettered mesh.
SignParams SignText::Params() const {
    SignParams p;
    p.text = text;
    p.letterHeight = letterHeight;
    p.postHeight = postHeight;
    p.posts = posts;
    p.boardColor = boardColor;
    p.letterColor = letterColor;
    p.postColor = postColor;
    return p;
}

void SignText::Build() {
    const SignParams p = Params();
    const std::string key = SignKey(p);
    if (!MeshLibrary::Find(key)) MeshLibrary::Add(key, SignShapes::Sign(p));
    MeshRenderer* r = gameObject().GetComponent<MeshRenderer>();
    if (!r) r = gameObject().AddComponent<MeshRenderer>();
    r->mesh = MeshKind::Generated;
    r->meshName = key;
    builtName_ = key;
    if (lettersUntil > 0) {
        // The same board and posts, every letter a blank.
        SignParams plain = p;
        // One blank for each character Printable returns, not for each byte of the raw text: nine
        // printable characters give nine blanks. Signs with equal counts and otherwise equal
        // fields therefore share one far mesh, whatever their words.
        plain.text = std::string(SignShapes::Printable(p.text).size(), ' ');
        const std::string far = SignKey(plain);
        if (!MeshLibrary::Find(far)) MeshLibrary::Add(far, SignShapes::Sign(plain));
        r->lodDistance = lettersUntil;
        r->lodMeshName = far;
    } else {
        // Build can run again on a renderer that already has a far mesh, so turning lettersUntil
        // to 0 has to clear both fields or the old blank board would stay set.
        r->lodDistance = 0;
        r->lodMeshName.clear();
    }
}

void SignText::OnCreate() {
    Build();
}

KV_REGISTER_COMPONENT(SignText) {
    t.Field("text", &SignText::text);
    t.Field("letterHeight", &SignText::letterHeight);
    t.Field("postHeight", &SignText::postHeight);
    t.Field("posts", &SignText::posts);
    t.Field("boardColor", &SignText::boardColor);
    t.Field("letterColor", &SignText::letterColor);
    t.Field("postColor", &SignText::postColor);
    t.Field("lettersUntil", &SignText::lettersUntil);
    t.Method("Build", &SignText::Build);
}

}  // namespace kv
