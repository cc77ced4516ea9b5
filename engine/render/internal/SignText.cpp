// Sign text: the bridge from a scene's words to a sign's mesh, shared by
// description the way generated shapes are.

#include "engine/render/internal/SignText.h"

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kv {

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
    t.Method("Build", &SignText::Build);
}

}  // namespace kv
