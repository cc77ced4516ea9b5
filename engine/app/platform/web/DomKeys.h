#pragma once
// The browser's names for keyboard keys (KeyboardEvent.code: "KeyW",
// "ArrowUp", "ShiftLeft") as engine keys. Code names the key's place on the
// keyboard, not the letter it types, as the desktop's scancodes do, so the
// bindings in config.json mean the same keys in both builds.

#include <string_view>

#include "engine/input/Key.h"

namespace kv {

/// Key::Unknown for a code the engine has no key for.
Key KeyFromDomCode(std::string_view code);

}  // namespace kv
