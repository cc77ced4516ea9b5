#pragma once
// The JSON reader content files go through. Unlike a general parser it keeps
// members in file order and refuses what would silently lose data in a
// hand-written file: a key given twice in one object, and nesting deep enough
// to exhaust the stack of whatever walks the tree.

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace kv::internal {

constexpr int kMaxContentDepth = 256;

/// The document, or null with *error set ("line 3, column 18: ..." or
/// "objects[2].components[0]: key \"count\" appears twice").
Value ParseContentJson(std::string_view text, std::string* error);

}  // namespace kv::internal
