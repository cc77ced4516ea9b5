#pragma once
// An object of a scene: a name, a tag, a render layer, an active flag, a
// transform, children and components. Objects are made and destroyed through
// the World; pointers to them are good until the end of the frame, and Ref
// keeps them across frames.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeSlot.h"
#include "engine/scene/internal/CachedCast.h"

namespace kv {

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    KV_POOLED_ALLOCATION

    HandleId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !staged_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    /// Built by an asynchronous load and not yet committed to the world.
    bool IsStaged() const { return staged_; }
    /// Marked to survive scene loads (only roots can be).
    bool SurvivesLoad() const { return survivesLoad_; }

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Moves this object under another (nullptr = a root), keeping its world pose if asked.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    /// A descendant by relative path ("Body/Door_1"), active or not.
    GameObject* FindChild(std::string_view path) const;
    /// Names from the root joined with '/'.
    std::string Path() const;

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c), TypeOf<T>());
        return raw;
    }
    /// Adds a component of a registered type; nullptr if the type cannot be created.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = scene_internal::CachedCast<T>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = scene_internal::CachedCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    World& world() const { return *world_; }

private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> c, const TypeInfo* type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy())
            for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    HandleId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool survivesLoad_ = false;
    bool activeInHierarchy_ = true;
    bool staged_ = false;         // built by an asynchronous load, not yet part of the world
    bool dying_ = false;          // being torn down at the end of the frame
    int sceneSerial_ = 0;         // which load made it
    std::size_t ownedIndex_ = 0;  // where the world keeps its ownership
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace kv
