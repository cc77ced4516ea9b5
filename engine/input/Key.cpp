/*
 * Translates between key values and their text names through one table whose index is the key's
 * numeric value. A name is found by scanning that table without regard to letter case, then by
 * trying two aliases, so "esc" and "Escape" give the same key and turning that key back into text
 * gives "Escape".
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace kv {
namespace {

// Entries must stay in the order of the Key enum: A to Z take 1 to 26, so Key::Num0 is 27 and must
// find "0" at index 27. A key inserted in the enum needs its name at the same place here, or every
// later name shifts.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Space",
    "Enter",
    "Escape",
    "Tab",
    "Backspace",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "Up",
    "Down",
    "Left",
    "Right",
    "LeftShift",
    "RightShift",
    "LeftCtrl",
    "RightCtrl",
    "LeftAlt",
    "RightAlt",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Semicolon",
    "Apostrophe",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "Grave",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= static_cast<int>(Key::Count)) return {};
    return kNames[i];
}

Key KeyFromName(std::string_view name) {
    if (name.empty()) return Key::Unknown;
    // Starts at 1 because slot 0 belongs to Unknown, which is the failure result.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    // A few spellings players write in config files.
    if (SameIgnoringCase(name, "Esc")) return Key::Escape;
    if (SameIgnoringCase(name, "Return")) return Key::Enter;
    return Key::Unknown;
}

}  // namespace kv
