/*
 * Translates between SDL scancodes and engine keys in both directions from a single table.
 * KeyFromScancode handles the consecutive runs by arithmetic and the rest by a switch.
 * ScancodeFromKey has no table of its own: it searches by calling KeyFromScancode, so a key added
 * there can be looked up in reverse at once.
 */
#include "engine/app/platform/sdl/SdlKeys.h"

namespace kv {

Key KeyFromScancode(SDL_Scancode code) {
    // The offset from the first letter carries over: SDL_SCANCODE_C is A + 2 and becomes Key::A +
    // 2. This holds only while Key lists A to Z in one unbroken run, and likewise Num1 to Num9 and
    // F1 to F12 below.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // SDL places 0 after 9, so it falls outside the 1 to 9 run and needs its own case.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Apostrophe;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return Key::Backslash;
        case SDL_SCANCODE_GRAVE:
            return Key::Grave;
        default:
            return Key::Unknown;
    }
}

SDL_Scancode ScancodeFromKey(Key key) {
    // Code 0 reads as Unknown too, so the search would give the same answer; this only skips it.
    if (key == Key::Unknown) return SDL_SCANCODE_UNKNOWN;
    // Lowest code wins where two share a key: Enter gives RETURN rather than KP_ENTER, and Escape
    // gives ESCAPE rather than AC_BACK.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (KeyFromScancode(static_cast<SDL_Scancode>(code)) == key)
            return static_cast<SDL_Scancode>(code);
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace kv
