#pragma once
// Ref<T>: what a component keeps across frames to point at an object or a
// component. It holds an id, never a pointer, and reads as empty once the
// target is destroyed, so nothing can dangle after a scene load.

#include <type_traits>

#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/scene/internal/CachedCast.h"

namespace kv {

namespace detail {
GameObject* ResolveObjectId(HandleId id);
Component* ResolveComponentId(HandleId id);
HandleId IdOfObject(const GameObject* o);
HandleId IdOfComponent(const Component* c);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { *this = target; }

    Ref& operator=(T* target) {
        if (!target) {
            id_ = {};
        } else if constexpr (std::is_same_v<T, GameObject>) {
            id_ = detail::IdOfObject(target);
        } else {
            id_ = detail::IdOfComponent(target);
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }

    /// The target, or nullptr once it is gone. Valid until the end of the frame.
    T* get() const {
        if (id_.IsEmpty()) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::ResolveObjectId(id_);
        } else {
            return scene_internal::CachedCast<T>(detail::ResolveComponentId(id_));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }

    HandleId id() const { return id_; }
    void SetId(HandleId id) { id_ = id; }
    void reset() { id_ = {}; }

private:
    HandleId id_;
};

}  // namespace kv
