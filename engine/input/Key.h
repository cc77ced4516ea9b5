#pragma once
// Keyboard keys as the engine names them, independent of any window system.
// The names are what content/config.json uses to bind keys to actions.

#include <string_view>

namespace kv {

enum class Key : int {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket,
    Backslash, Grave,
    Count
};

/// The canonical name ("W", "Space", "F3", "Escape", "Left"); "" for Unknown.
std::string_view KeyName(Key key);
/// The key with this name, ignoring letter case; Key::Unknown if there is none.
Key KeyFromName(std::string_view name);

}  // namespace kv
