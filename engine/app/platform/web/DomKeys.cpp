#include "engine/app/platform/web/DomKeys.h"

namespace kv {

Key KeyFromDomCode(std::string_view code) {
    auto after = [&code](std::string_view prefix, std::string_view* rest) {
        if (code.substr(0, prefix.size()) != prefix) return false;
        *rest = code.substr(prefix.size());
        return true;
    };
    std::string_view rest;
    // "KeyA".."KeyZ" and "Digit0".."Digit9": one character after the prefix.
    if (after("Key", &rest) && rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z')
        return Key(int(Key::A) + (rest[0] - 'A'));
    if (after("Digit", &rest) && rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9')
        return Key(int(Key::Num0) + (rest[0] - '0'));
    // Keys the browser names its own way.
    struct Named {
        std::string_view code;
        Key key;
    };
    static constexpr Named kNamed[] = {
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftCtrl},
        {"ControlRight", Key::RightCtrl},
        {"AltLeft", Key::LeftAlt},
        {"AltRight", Key::RightAlt},
        {"Equal", Key::Equals},
        {"Quote", Key::Apostrophe},
        {"BracketLeft", Key::LeftBracket},
        {"BracketRight", Key::RightBracket},
        {"Backquote", Key::Grave},
    };
    for (const Named& n : kNamed)
        if (n.code == code) return n.key;
    if (code == "NumpadEnter") return Key::Enter;  // the keypad's twin of a key we have
    // The rest share the engine's names, letter for letter: "Space", "Enter",
    // "Escape", "F3", "Minus", "Comma", "PageUp"... An engine name the browser
    // spells its own way ("Up", "LeftShift") or a bare "A" is no code of its.
    const Key key = KeyFromName(code);
    if (key == Key::Unknown || KeyName(key) != code || code.size() < 2) return Key::Unknown;
    for (const Named& n : kNamed)
        if (n.key == key) return Key::Unknown;
    return key;
}

}  // namespace kv
