// The world is the single owner of objects and components. Three decisions
// shape it:
// - Destruction is deferred to the end of the frame, so a pointer taken this
//   frame stays valid until then, and callbacks never see freed memory.
// - Components are stepped in creation order, iterated by index over the
//   size the list had when the phase began: a component added during a phase
//   waits for the next one, one removed is only flagged. Each phase walks its
//   own list of the components whose type overrides it, so the many that
//   never step (transforms, colliders, images) cost nothing per frame.
// - Ids come from slot maps with process-wide generations, so Ref never
//   resolves to a later occupant of a slot, even in a later world.
// It never knows what a component does; it only calls the lifecycle hooks.

#include "engine/scene/World.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"

namespace kv {
namespace {
World* g_current = nullptr;

std::string_view FirstSegment(std::string_view path, std::string_view* rest) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        *rest = {};
        return path;
    }
    *rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

GameObject* FindDepthFirst(const std::vector<GameObject*>& list, std::string_view name,
                           bool includeInactive) {
    for (GameObject* o : list) {
        // Staged objects belong to a scene still being built: never found.
        if (o->IsDestroyed() || o->IsStaged()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (o->name() == name) return o;
        if (GameObject* f = FindDepthFirst(o->children(), name, includeInactive)) return f;
    }
    return nullptr;
}

void CollectTag(const std::vector<GameObject*>& list, std::string_view tag,
                std::vector<GameObject*>& out) {
    for (GameObject* o : list) {
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        if (o->tag() == tag) out.push_back(o);
        CollectTag(o->children(), tag, out);
    }
}

// Whether the component's type overrides a step hook, from the function its
// vtable holds: only the base's empty hook is ever skipped, so a type this
// cannot read is simply stepped in every phase.
using StepHook = void (Component::*)();
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool Overrides(Component& c, StepHook hook) {
    using Plain = void (*)(Component*);
    static Component base;  // a plain component holds the empty hooks
    return (Plain)(c.*hook) != (Plain)(base.*hook);
}
#pragma GCC diagnostic pop
#else
bool Overrides(Component&, StepHook) {
    return true;
}
#endif
}  // namespace

namespace detail {
GameObject* ResolveObjectId(HandleId id) {
    return g_current ? g_current->FindObject(id) : nullptr;
}
Component* ResolveComponentId(HandleId id) {
    return g_current ? g_current->FindComponent(id) : nullptr;
}
HandleId IdOfObject(const GameObject* o) {
    return o ? o->id() : HandleId{};
}
HandleId IdOfComponent(const Component* c) {
    return c ? c->id() : HandleId{};
}
}  // namespace detail

World::World() {
    if (!g_current) g_current = this;
}

World::~World() {
    Clear();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    g_current = this;
}

void World::AddListener(WorldListener* listener) {
    listeners_.push_back(listener);
}
void World::RemoveListener(WorldListener* listener) {
    std::erase(listeners_, listener);
}

GameObject* World::NewObject(std::string name, GameObject* parent, bool staged) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* o = owned.get();
    o->id_ = objects_.Insert(o);
    o->staged_ = staged || (parent && parent->staged_);
    o->ownedIndex_ = owned_.size();
    owned_.push_back(std::move(owned));
    o->transform_ = o->AddComponent<Transform>();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->survivesLoad_ = parent->survivesLoad_;
        o->activeInHierarchy_ = parent->activeInHierarchy_ && o->activeSelf_;
        // Made under a parent that is on its way out: it shares the parent's
        // fate. One made while the parent is being torn down (from its
        // OnDestroy) is queued on its own, or it would outlive its parent.
        if (parent->destroyed_) {
            MarkDestroyed(*o);
            if (parent->dying_) destroyQueue_.push_back(o);
        }
    } else {
        roots_.push_back(o);
    }
    return o;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject* World::CreateStagedObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, true);
}

void World::Register(Component* c, GameObject& owner) {
    c->owner_ = &owner;
    c->id_ = components_.Insert(c);
    Track(c);
    // A component added to a live, active object starts its lifecycle at once.
    if (owner.activeInHierarchy() && !owner.dying_) {
        c->created_ = true;
        c->OnCreate();
        if (c->enabled_ && !c->destroyed_ && owner.activeInHierarchy()) EnableComponent(*c);
    }
}

void World::EnableComponent(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.push_back(&c);
}

void World::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
    for (WorldListener* l : listeners_) l->OnComponentDeactivated(c.id_);
}

void World::ActivateTree(GameObject& o) {
    if (!o.activeInHierarchy() || o.dying_) return;
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_) continue;
        if (!c->created_) {
            c->created_ = true;
            c->OnCreate();
        }
        if (c->enabled_ && !c->destroyed_ && o.activeInHierarchy()) EnableComponent(*c);
        if (!o.activeInHierarchy()) return;  // a hook switched it off again
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) ActivateTree(*o.children_[i]);
}

void World::DeactivateTree(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->enabledCalled_)
            DisableComponent(*c);
        else
            for (WorldListener* l : listeners_) l->OnComponentDeactivated(c->id_);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) DeactivateTree(*o.children_[i]);
}

void World::RefreshHierarchyActive(GameObject& o, bool parentActive) {
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (GameObject* child : o.children_) RefreshHierarchyActive(*child, o.activeInHierarchy_);
}

void World::MarkSurvivesLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        Log::Warning("only root objects can survive scene loads: " + object->Path());
        return;
    }
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->survivesLoad_ = true;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    MarkDestroyed(*object);
    destroyQueue_.push_back(object);
}

void World::MarkDestroyed(GameObject& o) {
    o.destroyed_ = true;
    for (auto& c : o.components_) c->destroyed_ = true;
    for (GameObject* child : o.children_) MarkDestroyed(*child);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (component == component->owner_->transform_) {
        Log::Warning("a transform cannot be removed from its object: " + component->owner_->Path());
        return;
    }
    component->destroyed_ = true;
    componentDestroyQueue_.push_back(component);
}

bool World::Usable(const Component* c, bool includeInactive) {
    if (c->destroyed_ || c->owner_->staged_) return false;
    return includeInactive || c->owner_->activeInHierarchy();
}

void World::RunPendingStarts() {
    // Starts may enable further components; take them in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->OnStart();
    }
    pendingStart_.clear();
}

void World::Track(Component* c) {
    static constexpr StepHook kHooks[kStepPhaseCount] = {&Component::FixedStep, &Component::Step,
                                                         &Component::LateStep};
    for (int p = 0; p < kStepPhaseCount; ++p)
        if (Overrides(*c, kHooks[p])) c->steppedPhases_ |= static_cast<unsigned char>(1u << p);
    for (int p = 0; p < kStepPhaseCount; ++p)
        if (c->steppedPhases_ & (1u << p)) phaseLists_[p].push_back({c, live_.size()});
    live_.push_back({c, c->id_});
}

void World::RebuildPhaseLists() {
    for (auto& list : phaseLists_) list.clear();
    for (std::size_t i = 0; i < live_.size(); ++i)
        for (int p = 0; p < kStepPhaseCount; ++p)
            if (live_[i].c->steppedPhases_ & (1u << p)) phaseLists_[p].push_back({live_[i].c, i});
}

void World::RunPhase(StepPhase phase) {
    static constexpr StepHook kHooks[kStepPhaseCount] = {&Component::FixedStep, &Component::Step,
                                                         &Component::LateStep};
    const StepHook hook = kHooks[phase];
    const unsigned bit = 1u << phase;
    // Over the sizes the phase began with: late additions wait for the next phase.
    const std::size_t n = phaseLists_[phase].size();
    const std::size_t liveEnd = live_.size();
    const std::size_t compactions = liveCompactions_;
    for (std::size_t i = 0; i < n && i < phaseLists_[phase].size(); ++i) {
        const PhaseEntry e = phaseLists_[phase][i];
        Component* c = e.c;
        if (c->started_ && c->enabledCalled_ && !c->destroyed_) (c->*hook)();
        if (liveCompactions_ == compactions) continue;
        // A hook tore objects down at once (a scene load, a clear) and the
        // lists closed up under us. Carry on from the next place in the whole
        // list, exactly as a walk over every component would, and never past
        // its end.
        for (std::size_t j = e.live + 1; j < liveEnd && j < live_.size(); ++j) {
            Component* d = live_[j].c;
            if ((d->steppedPhases_ & bit) && d->started_ && d->enabledCalled_ && !d->destroyed_)
                (d->*hook)();
        }
        return;
    }
}

void World::FixedStepAll() {
    RunPhase(kFixedStepPhase);
}
void World::StepAll() {
    RunPhase(kStepPhase);
}
void World::LateStepAll() {
    RunPhase(kLateStepPhase);
}

void World::DestroyComponentNow(Component& c) {
    if (c.enabledCalled_) DisableComponent(c);
    if (c.created_) c.OnDestroy();
    for (WorldListener* l : listeners_) l->OnComponentDestroyed(c.id_);
    components_.Remove(c.id_);
    liveNeedsCompaction_ = true;
}

// Tears down a whole tree: disable and destroy hooks first (children after
// their parent, as they were disabled), then the memory in one batch.
void World::DestroyNow(GameObject& root) {
    // Most destroyed objects are leaves (a car, a coin, a popup's icon): no
    // list to allocate for them.
    GameObject* single[1] = {&root};
    std::vector<GameObject*> tree;
    std::span<GameObject*> order(single);
    if (!root.children_.empty()) {
        tree.push_back(&root);
        for (std::size_t i = 0; i < tree.size(); ++i)
            for (GameObject* c : tree[i]->children_) tree.push_back(c);
        order = tree;
    }
    for (GameObject* o : order) {
        o->dying_ = true;
        o->destroyed_ = true;
    }
    if (root.activeInHierarchy()) DeactivateTree(root);
    // Index loops: an OnDestroy may still add components to its own object
    // (they go too, never having started).
    for (GameObject* o : order)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyed_ = true;
            if (c->created_) c->OnDestroy();
            for (WorldListener* l : listeners_) l->OnComponentDestroyed(c->id_);
            components_.Remove(c->id_);
        }
    for (GameObject* o : order) {
        objects_.Remove(o->id_);
        Disown(*o);
    }
    liveNeedsCompaction_ = true;
    if (root.parent_) {
        std::erase(root.parent_->children_, &root);
        root.parent_ = nullptr;
    }
}

void World::EndFrame() {
    // A teardown hook that loads a scene or clears the world lands here again:
    // its objects are queued already, and the loop below takes them.
    if (inEndFrame_) return;
    inEndFrame_ = true;
    // Hooks run during teardown may destroy more; loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components) {
            if (c->owner_->dying_) continue;  // its object goes anyway
            DestroyComponentNow(*c);
            auto& list = c->owner_->components_;
            auto it =
                std::find_if(list.begin(), list.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            // Freed only after live_ and pendingStart_ have let go of it.
            if (it != list.end()) {
                freedComponents_.push_back(std::move(*it));
                list.erase(it);
            }
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objects)
            if (!o->dying_) DestroyNow(*o);
    }
    if (liveNeedsCompaction_) {
        liveNeedsCompaction_ = false;
        std::erase_if(live_, [this](const LiveEntry& e) { return !components_.Get(e.id); });
        ++liveCompactions_;
        RebuildPhaseLists();
        std::erase_if(pendingStart_, [this](Component* c) { return !components_.Get(c->id_); });
        std::erase_if(roots_, [](GameObject* o) { return o->dying_; });
    }
    graveyard_.clear();
    freedComponents_.clear();
    inEndFrame_ = false;
}

// Hands the object's memory to the graveyard; swapping the last owner into
// its place keeps this constant-time however many objects there are.
void World::Disown(GameObject& o) {
    const std::size_t i = o.ownedIndex_;
    graveyard_.push_back(std::move(owned_[i]));
    if (i + 1 != owned_.size()) {
        owned_[i] = std::move(owned_.back());
        owned_[i]->ownedIndex_ = i;
    }
    owned_.pop_back();
}

void World::DestroySceneObjects() {
    for (GameObject* root : roots_)
        if (!root->survivesLoad_ && !root->staged_ && !root->destroyed_) MarkDestroyed(*root);
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->survivesLoad_ && !root->staged_ && !root->dying_) {
            destroyQueue_.push_back(root);
        }
    EndFrame();
}

void World::Clear() {
    for (GameObject* root : roots_) MarkDestroyed(*root);
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->dying_) destroyQueue_.push_back(root);
    EndFrame();
}

void World::CommitStaged(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->staged_ = false;
            for (GameObject* c : o->children_) stack.push_back(c);
        }
    }
    // A staged tree may hang under a live parent; it is only as active as that parent.
    for (GameObject* root : roots) {
        RefreshHierarchyActive(*root, root->parent_ ? root->parent_->activeInHierarchy_ : true);
        ActivateTree(*root);
    }
}

// Only the staged trees go, at once: running EndFrame here would also free
// what others destroyed earlier this frame while pointers to it are still
// good. Staged objects never got a hook, so there is nothing to call.
void World::DiscardStaged(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        if (!root || root->dying_ || !root->staged_) continue;
        MarkDestroyed(*root);
        DestroyNow(*root);
        std::erase(roots_, root);
    }
    // The memory waits in the graveyard for the end of the frame.
}

GameObject* World::FindByName(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* o = FindByPath(name, false);
        return o;
    }
    return FindDepthFirst(roots_, name, false);
}

GameObject* World::FindByPath(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    if (path.find('/') == std::string_view::npos)
        return FindDepthFirst(roots_, path, includeInactive);
    std::string_view rest;
    std::string_view first = FirstSegment(path, &rest);
    for (GameObject* root : roots_) {
        if (root->destroyed_ || root->staged_ || root->name() != first) continue;
        GameObject* o = root->FindChild(rest);
        if (o && !o->IsDestroyed() && !o->staged_ && (includeInactive || o->activeInHierarchy()))
            return o;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    CollectTag(roots_, tag, out);
    return out;
}

Component* World::FindComponentOfType(const TypeInfo& type, bool includeInactive) const {
    for (const LiveEntry& e : live_)
        if (Usable(e.c, includeInactive) && e.c->type_ && e.c->type_->IsA(type)) return e.c;
    // Components added from code carry no type record; ask the type itself.
    if (type.isInstance)
        for (const LiveEntry& e : live_)
            if (Usable(e.c, includeInactive) && type.isInstance(e.c)) return e.c;
    return nullptr;
}

bool World::CallByName(HandleId id, std::string_view method) {
    Component* c = components_.Get(id);
    if (!c) return false;
    const TypeInfo* type = c->type_;
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m || m->arity != 0) return false;
    std::string error;
    return m->invoke(c, {}, nullptr, &error);
}

}  // namespace kv
