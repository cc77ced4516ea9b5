#pragma once
// A component on a fresh object of the harness, its fields set before it is
// created, as the scene loader does: the object is built inactive, `setup`
// fills the fields, and switching it on runs the component's creation with
// them in place.

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "support/EngineHarness.h"

namespace kv::testing {

template <class T>
T* Make(EngineHarness& h, const std::string& name, const std::function<void(T&)>& setup = {},
        GameObject* parent = nullptr) {
    GameObject* o = h.Make(name, parent);
    o->SetActive(false);
    T* c = o->AddComponent<T>();
    if (setup) setup(*c);
    o->SetActive(true);
    return c;
}

}  // namespace kv::testing
