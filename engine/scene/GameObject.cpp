/*
 * Keeps an object's place in the tree, its active state and its component list in step with the
 * World that holds it. SetActive and SetParent change the object first, then have the World
 * refresh the cached hierarchy flag, and start or stop the tree only if the effective state
 * flipped. Staged objects return before that last step. Both AddComponent forms end in Attach,
 * which gives a staged object's component just an owner and an id and sends others through
 * World::Register.
 */
#include "engine/scene/GameObject.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    // A transform and a couple of components is the usual object: one
    // allocation instead of three growth steps.
    components_.reserve(4);
}
GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    // Out-of-range layers are stored as the nearest end: 40 becomes 31 and -2 becomes 0.
    if (layer < 0 || layer > 31) {
        Log::Warning("layer " + std::to_string(layer) + " is outside 0..31 on " + Path());
        layer = layer < 0 ? 0 : 31;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Passes the parent's raw flag, because activeInHierarchy() is false for anything staged and
    // would make the children of a staged parent look switched off.
    world_->RefreshHierarchyActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
    if (staged_) return;
    if (!wasActive && activeInHierarchy())
        world_->ActivateTree(*this);
    else if (wasActive && !activeInHierarchy())
        world_->DeactivateTree(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // Meeting this object on the way up would close a cycle, and Path() and the recursive walks
    // over children_ would then never end.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Warning("cannot parent " + Path() + " under its own descendant");
            return;
        }
    // Read before relinking, while the world pose still comes from the old parent.
    const Vec3 pos = transform_->position();
    const Quat rot = transform_->rotation();
    const Vec3 scale = transform_->lossyScale();
    const bool wasActive = activeInHierarchy();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        std::erase(world_->roots_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        world_->roots_.push_back(this);
    if (keepWorldPose) {
        transform_->setPosition(pos);
        transform_->setRotation(rot);
        // Keep its size too, or a bogie put under a scaled wagon would grow.
        // A zero-scale axis of the new parent has no answer: leave that one.
        const Vec3 parentScale = parent_ ? parent_->transform_->lossyScale() : Vec3(1.f);
        // World scale 2 under a parent of scale 4 gives local scale 0.5; for a root the divisor is
        // 1.
        for (int i = 0; i < 3; ++i)
            if (std::abs(parentScale[i]) > 1e-12f)
                transform_->localScale[i] = scale[i] / parentScale[i];
    }
    world_->RefreshHierarchyActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
    if (staged_) return;
    if (!wasActive && activeInHierarchy())
        world_->ActivateTree(*this);
    else if (wasActive && !activeInHierarchy())
        world_->DeactivateTree(*this);
}

namespace {
// Depth first over every child with the segment's name: siblings may share a
// name (two "Platform"s), and the path may only exist under the second one.
GameObject* FindAlong(const std::vector<GameObject*>& children, std::string_view path) {
    // "Body/Door_1" splits into "Body" and "Door_1". Without a slash, find gives npos and substr
    // takes the whole path as the segment. "Body/" leaves an empty rest, so it finds Body itself.
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* c : children) {
        if (c->IsDestroyed() || c->name() != segment) continue;
        if (rest.empty()) return c;
        if (GameObject* found = FindAlong(c->children(), rest)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::FindChild(std::string_view path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    return FindAlong(children_, path);
}

std::string GameObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

void GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    Component* raw = c.get();
    raw->type_ = type;
    components_.push_back(std::move(c));
    if (staged_) {
        raw->owner_ = this;
        raw->id_ = world_->components_.Insert(raw);
        world_->Track(raw);
        return;
    }
    world_->Register(raw, *this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    Component* raw = c.get();
    Attach(std::move(c), &type);
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        // A component with type info matches through its declared bases; one attached without it
        // falls back to the requested type's dynamic_cast test.
        if (c->type_ ? c->type_->IsA(type) : (type.isInstance && type.isInstance(c.get())))
            return c.get();
    }
    return nullptr;
}

}  // namespace kv
