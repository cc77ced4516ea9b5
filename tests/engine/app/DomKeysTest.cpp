// The browser's key codes as engine keys: the bindings in config.json must
// mean the same keys in a browser as on the desktop, whatever letter the
// player's keyboard layout types on them.

#include <gtest/gtest.h>

#include "engine/app/platform/web/DomKeys.h"

namespace kv {
namespace {

TEST(DomKeys, CodesNameTheEngineKeys) {
    const struct {
        const char* code;
        Key key;
    } cases[] = {
        {"KeyA", Key::A},
        {"KeyW", Key::W},
        {"KeyZ", Key::Z},
        {"Digit0", Key::Num0},
        {"Digit9", Key::Num9},
        {"F1", Key::F1},
        {"F3", Key::F3},
        {"F12", Key::F12},
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},
        {"Backspace", Key::Backspace},
        {"PageDown", Key::PageDown},
        {"ArrowUp", Key::Up},
        {"ArrowLeft", Key::Left},
        {"ShiftLeft", Key::LeftShift},
        {"ControlRight", Key::RightCtrl},
        {"AltLeft", Key::LeftAlt},
        {"Minus", Key::Minus},
        {"Equal", Key::Equals},
        {"Quote", Key::Apostrophe},
        {"BracketLeft", Key::LeftBracket},
        {"Backquote", Key::Grave},
        {"Slash", Key::Slash},
        {"Semicolon", Key::Semicolon},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromDomCode(c.code), c.key) << c.code;
}

TEST(DomKeys, WhatTheEngineHasNoKeyForIsUnknown) {
    // Near misses of the patterns, engine names no browser sends, and keys we lack.
    for (const char* code : {"", "Key", "KeyAA", "Keya", "Key1", "Digit", "Digit10", "DigitA", "A",
                             "5", "Up", "LeftShift", "MetaLeft", "Numpad5", "F13", "IntlBackslash"})
        EXPECT_EQ(KeyFromDomCode(code), Key::Unknown) << '"' << code << '"';
}

}  // namespace
}  // namespace kv
