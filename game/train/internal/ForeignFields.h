#pragma once
// Reads and writes fields and calls methods of a component by their
// registered names. The train uses it for the track's trigger handler and the
// race handler, which live in other parts of the game and may be absent.

#include <string_view>

#include "engine/core/Forward.h"

namespace kovalane::detail {

/// The first live component on the object whose registered type is (or derives from) `typeName`.
kv::Component* FindComponentByTypeName(const kv::GameObject& object, std::string_view typeName);
/// A registered bool field; `fallback` when there is no such field.
bool ReadBoolField(const kv::Component* c, std::string_view field, bool fallback);
/// False when there is no such field.
bool WriteBoolField(kv::Component* c, std::string_view field, bool value);
/// Calls a registered method without arguments; false when there is none.
bool CallMethod(kv::Component* c, std::string_view method);

}  // namespace kovalane::detail
