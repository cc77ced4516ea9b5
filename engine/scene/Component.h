#pragma once
// The base of every component. Lifecycle, in order: OnCreate (once, when its
// object is first active), OnEnable, OnStart (before its first frame step),
// then every frame Step and LateStep, FixedStep on each physics step,
// OnDisable, and OnDestroy at the end of the frame it was destroyed in.
// Inactive objects and disabled components get no calls.

#include <string>
#include <string_view>

#include "engine/core/BlockPool.h"
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/scene/ContactEvents.h"
#include "engine/scene/Ref.h"

namespace kv {

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;
    KV_POOLED_ALLOCATION

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    HandleId id() const { return id_; }
    /// The registered type, or nullptr for a type nobody registered.
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Deferred calls by registered method name, on game time.
    void Invoke(std::string_view method, double delay);
    void InvokeRepeating(std::string_view method, double delay, double period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    /// "[Scene] Object/Path (Type): message" to the debug log.
    void LogInfo(std::string_view message) const;
    void LogWarning(std::string_view message) const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void Step() {}
    virtual void LateStep() {}
    virtual void FixedStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnTriggerEnter(const TriggerEvent&) {}
    virtual void OnTriggerExit(const TriggerEvent&) {}
    virtual void OnCollision(const CollisionEvent&) {}

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;  // owns this component; outlives it
    const TypeInfo* type_ = nullptr;
    HandleId id_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    // Which of FixedStep, Step and LateStep this component's type overrides,
    // found once when the world takes it in: the world steps only those.
    unsigned char steppedPhases_ = 0;
};

}  // namespace kv

// GetComponent<T> is defined beside the object that owns the component list;
// pulling it in here means every caller sees the definition, so an optimised
// build can never be left with a lookup nobody instantiated.
#include "engine/scene/GameObject.h"
