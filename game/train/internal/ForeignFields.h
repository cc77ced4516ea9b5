#pragma once
// Reads and writes fields and calls methods of a component by their
// registered names, for the few places where content chooses the component:
// the trigger handler a train template names (the single-player or the race
// one), and a passenger's animation selector, whatever its type.

#include <string_view>

#include "engine/core/Forward.h"

namespace kovalane::detail {

/// A registered bool field; `fallback` when there is no such field.
bool ReadBoolField(const kv::Component* c, std::string_view field, bool fallback);
/// False when there is no such field.
bool WriteBoolField(kv::Component* c, std::string_view field, bool value);
/// Calls a registered method without arguments; false when there is none.
bool CallMethod(kv::Component* c, std::string_view method);

}  // namespace kovalane::detail
