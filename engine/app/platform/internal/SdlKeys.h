#pragma once
// SDL scancodes to engine keys. Scancodes, not key symbols: the throttle stays
// under the player's left hand on any keyboard layout.

#include <SDL.h>

#include "engine/input/Key.h"

namespace kv {

Key KeyFromScancode(SDL_Scancode code);

}  // namespace kv
