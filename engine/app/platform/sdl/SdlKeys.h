#pragma once
// SDL scancodes to engine keys. Scancodes, not key symbols: the throttle stays
// under the player's left hand on any keyboard layout.

#include <SDL.h>

#include "engine/input/Key.h"

namespace kv {

Key KeyFromScancode(SDL_Scancode code);
/// The first scancode that reads as this key; SDL_SCANCODE_UNKNOWN if none does.
SDL_Scancode ScancodeFromKey(Key key);

}  // namespace kv
