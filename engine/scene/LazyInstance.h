#pragma once
// The game's lazily found singletons: the first read searches the loaded
// scenes for the component and caches a handle; once that component is gone
// (a scene load), the next read searches again.

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace kv {

template <class T>
class LazyInstance {
public:
    T* Get() {
        if (T* t = ref_.get()) return t;
        World* world = World::Current();
        ref_ = world ? world->FindObjectOfType<T>() : nullptr;
        return ref_.get();
    }
    void Set(T* t) { ref_ = t; }
    /// The cached one without searching.
    T* Peek() const { return ref_.get(); }

private:
    Ref<T> ref_;
};

}  // namespace kv
