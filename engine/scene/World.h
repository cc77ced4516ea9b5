#pragma once
// The world holds every live object and component, runs their lifecycle
// phases in frame order and destroys what was destroyed at the end of the
// frame. One world is current at a time (the game's, or a test's).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/SlotMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/internal/CachedCast.h"

namespace kv {

/// Told when a component stops running (its object deactivated, or destroyed),
/// so that routines and calls tied to it can end.
class WorldListener {
public:
    virtual ~WorldListener() = default;
    virtual void OnComponentDeactivated(HandleId component) = 0;
    virtual void OnComponentDestroyed(HandleId component) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that Ref and the static finds resolve against.
    static World* Current();
    void MakeCurrent();

    void AddListener(WorldListener* listener);
    void RemoveListener(WorldListener* listener);

    /// A new active object, a root unless a parent is given.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Destroyed at the end of the frame, with its children.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Keeps a root object (and its children) through scene loads.
    void MarkSurvivesLoad(GameObject* object);

    GameObject* FindObject(HandleId id) const { return objects_.Get(id); }
    Component* FindComponent(HandleId id) const { return components_.Get(id); }

    /// First active object with this name; a name with '/' is a path from a root.
    GameObject* FindByName(std::string_view name) const;
    /// A path from a root, or a single name anywhere; inactive objects too if asked.
    GameObject* FindByPath(std::string_view path, bool includeInactive = true) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    /// First component of that type on an active object, in creation order.
    Component* FindComponentOfType(const TypeInfo& type, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const LiveEntry& e : live_)
            if (Usable(e.c, includeInactive))
                if (auto* t = scene_internal::CachedCast<T>(e.c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const LiveEntry& e : live_)
            if (Usable(e.c, includeInactive))
                if (auto* t = scene_internal::CachedCast<T>(e.c)) out.push_back(t);
        return out;
    }
    /// Every live component on an active object, in creation order, once: for
    /// a caller that wants several types from one pass. `visit` must not
    /// create or destroy components.
    template <class Visit>
    void ForEachLiveComponent(Visit&& visit, bool includeInactive = false) const {
        for (const LiveEntry& e : live_)
            if (Usable(e.c, includeInactive)) visit(e.c);
    }
    const std::vector<GameObject*>& Roots() const { return roots_; }

    // Frame phases, called by the engine loop in this order.
    void RunPendingStarts();
    void FixedStepAll();
    void StepAll();
    void LateStepAll();
    /// Destroys what was destroyed during the frame.
    void EndFrame();

    /// Destroys every object that does not survive loads, at once (a scene load).
    void DestroySceneObjects();
    /// Destroys everything, at once.
    void Clear();

    /// Calls a registered method without arguments; false if there is none.
    bool CallByName(HandleId component, std::string_view method);

    std::size_t ObjectCount() const { return objects_.Count(); }
    std::size_t ComponentCount() const { return components_.Count(); }

    // Staging for asynchronous loads: staged objects are invisible to finds and
    // get no calls until committed.
    GameObject* CreateStagedObject(std::string name, GameObject* parent);
    void CommitStaged(const std::vector<GameObject*>& roots);
    void DiscardStaged(const std::vector<GameObject*>& roots);

private:
    friend class GameObject;
    friend class Component;
    // The id rides along so that dropping the dead after a frame asks the
    // slot map instead of touching every live component's memory.
    struct LiveEntry {
        Component* c;
        HandleId id;
    };
    // A component that overrides a step phase, with its place in live_ so a
    // phase can carry on in creation order should the world be compacted
    // under it.
    struct PhaseEntry {
        Component* c;
        std::size_t live;
    };
    enum StepPhase { kFixedStepPhase, kStepPhase, kLateStepPhase, kStepPhaseCount };
    /// Adds a new component to live_ and to the phase lists its type needs.
    void Track(Component* c);
    void RebuildPhaseLists();
    void RunPhase(StepPhase phase);
    static bool Usable(const Component* c, bool includeInactive);
    void Register(Component* c, GameObject& owner);
    void ActivateTree(GameObject& o);
    void DeactivateTree(GameObject& o);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RefreshHierarchyActive(GameObject& o, bool parentActive);
    void MarkDestroyed(GameObject& o);
    void DestroyNow(GameObject& o);
    void Disown(GameObject& o);
    void DestroyComponentNow(Component& c);
    GameObject* NewObject(std::string name, GameObject* parent, bool staged);

    SlotMap<GameObject> objects_;
    SlotMap<Component> components_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // roots and children alike, in no order
    std::vector<GameObject*> roots_;
    std::vector<LiveEntry> live_;  // every component, in creation order
    // Per phase, the components whose type overrides it, in creation order.
    std::vector<PhaseEntry> phaseLists_[kStepPhaseCount];
    std::size_t liveCompactions_ = 0;       // bumped each time live_ loses entries
    std::vector<Component*> pendingStart_;  // enabled, not yet started
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<WorldListener*> listeners_;
    bool liveNeedsCompaction_ = false;
    bool inEndFrame_ = false;
    // What EndFrame tore down, freed once no list points at it any more.
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> freedComponents_;
};

}  // namespace kv
