#pragma once
// Copies of object trees: of a live object, or of a prefab file in content.
// Copies are ordinary scene objects: their components are created with every
// field already copied, and references inside the copied tree point at the
// copies, while references to objects outside it stay as they were.

#include <string>
#include <string_view>

#include "engine/core/Forward.h"

namespace kv {

/// A deep copy of `original` and its children. Under `parent` it takes the
/// original's local pose; as a root (parent nullptr) it stands where the
/// original stands in the world. Destroyed children are left out.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

/// Builds prefabs/<id>.json through the current scene manager's content.
/// nullptr (with the reasons in *error and the log) if it cannot be built.
GameObject* InstantiatePrefab(std::string_view id, GameObject* parent = nullptr,
                              std::string* error = nullptr);

}  // namespace kv
