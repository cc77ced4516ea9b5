#pragma once
// An enumeration whose names and numbers are written once. Content files and
// scenario steps name enumerators by their words ("GamePlay") as well as by
// number, so the type registry needs both; writing them again beside the
// registration let the two lists drift apart. KV_ENUM declares the enumeration
// and, from the same words, a table of its names and numbers:
//
//     KV_ENUM(eGAME_STATE, InitialDelay = 0, GamePlay = 1, Pause = 4);
//
// declares `enum class eGAME_STATE : int { InitialDelay = 0, GamePlay = 1, Pause = 4 }`
// and `kv::EnumTableOf<eGAME_STATE>()`, built when the program compiles. Every
// enumerator writes its number: the numbers are stored in profiles and passed
// between components, so none may follow silently from its place in the list.
// A list the table cannot read stops the build. Comments between enumerators
// are fine (the compiler drops them before the words are read).
//
// Use it at namespace scope. The registry side is kv::RegisterEnum<E>() in
// engine/scene/Reflection.h.

#include <array>
#include <cstddef>
#include <string_view>

namespace kv {

struct EnumEntry {
    std::string_view name;
    int value = 0;
};

template <std::size_t N>
struct EnumTable {
    std::string_view name;
    std::array<EnumEntry, N> entries{};
    /// Empty when the list was read; else what is wrong with it.
    std::string_view error;
};

namespace enum_text {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

/// Calls `each(piece)` for every non-empty comma-separated piece of `list`.
template <class F>
constexpr void ForEachPiece(std::string_view list, F&& each) {
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view piece = Trim(list.substr(0, comma));
        if (!piece.empty()) each(piece);
        if (comma == std::string_view::npos) return;
        list.remove_prefix(comma + 1);
    }
}

constexpr std::size_t Count(std::string_view list) {
    std::size_t n = 0;
    ForEachPiece(list, [&n](std::string_view) { ++n; });
    return n;
}

constexpr bool IsNameChar(char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/// Reads "Name = 12" (or "Name = -3"); false when it is anything else.
constexpr bool ReadEntry(std::string_view piece, EnumEntry* out) {
    const std::size_t eq = piece.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = Trim(piece.substr(0, eq));
    std::string_view number = Trim(piece.substr(eq + 1));
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
    for (char c : name)
        if (!IsNameChar(c)) return false;
    const bool negative = !number.empty() && number.front() == '-';
    if (negative) number = Trim(number.substr(1));
    if (number.empty() || number.size() > 9) return false;
    int value = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *out = {name, negative ? -value : value};
    return true;
}

template <std::size_t N>
constexpr EnumTable<N> Parse(std::string_view enumName, std::string_view list) {
    EnumTable<N> table;
    table.name = enumName;
    std::size_t i = 0;
    ForEachPiece(list, [&](std::string_view piece) {
        if (!table.error.empty()) return;
        if (i >= N || !ReadEntry(piece, &table.entries[i]))
            table.error = "every enumerator is written as Name = number";
        ++i;
    });
    if (table.error.empty() && i != N) table.error = "the list has another length than was counted";
    for (std::size_t a = 0; a < N && table.error.empty(); ++a)
        for (std::size_t b = a + 1; b < N; ++b)
            if (table.entries[a].name == table.entries[b].name)
                table.error = "a name is listed twice";
    return table;
}

}  // namespace enum_text

/// The names and numbers of an enumeration declared with KV_ENUM.
template <class E>
constexpr const auto& EnumTableOf() {
    return KvEnumTable(static_cast<E*>(nullptr));
}

/// The name of `value`, or an empty view when no enumerator has that number.
template <class E>
constexpr std::string_view EnumNameOf(E value) {
    for (const EnumEntry& e : EnumTableOf<E>().entries)
        if (e.value == static_cast<int>(value)) return e.name;
    return {};
}

}  // namespace kv

#define KV_ENUM(Name, ...)                                                                 \
    enum class Name : int { __VA_ARGS__ };                                                 \
    inline constexpr auto kvEnumTable_##Name =                                             \
        ::kv::enum_text::Parse<::kv::enum_text::Count(#__VA_ARGS__)>(#Name, #__VA_ARGS__); \
    [[maybe_unused]] constexpr const auto& KvEnumTable(Name*) {                            \
        return kvEnumTable_##Name;                                                         \
    }                                                                                      \
    static_assert(kvEnumTable_##Name.error.empty(),                                        \
                  "KV_ENUM(" #Name ", ...): every enumerator is written once as Name = number")
