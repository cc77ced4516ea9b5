#include <gtest/gtest.h>

#include <string>

#include "engine/core/EnumTable.h"

namespace kvtest {

// Comments, gaps in the numbers, a negative number and a trailing comma: the
// shapes real declarations take.
KV_ENUM(Points,
        Behind = -2,  // before the first board
        Straight = 0,
        Diverge = 7,  // numbers need not follow their place
);

namespace {

TEST(EnumTable, TheDeclarationGivesEachNameWithItsNumber) {
    constexpr const auto& table = kv::EnumTableOf<Points>();
    static_assert(table.entries.size() == 3);
    EXPECT_EQ(table.name, "Points");
    EXPECT_EQ(table.entries[0].name, "Behind");
    EXPECT_EQ(table.entries[0].value, static_cast<int>(Points::Behind));
    EXPECT_EQ(table.entries[1].name, "Straight");
    EXPECT_EQ(table.entries[1].value, static_cast<int>(Points::Straight));
    EXPECT_EQ(table.entries[2].name, "Diverge");
    EXPECT_EQ(table.entries[2].value, 7);
    static_assert(kv::EnumNameOf(Points::Diverge) == "Diverge");
    EXPECT_EQ(kv::EnumNameOf(static_cast<Points>(3)), "");
}

// A list the table cannot read is refused (KV_ENUM turns this into a build error).
TEST(EnumTable, AListItCannotReadIsRefused) {
    struct Case {
        const char* list;
        bool ok;
    } cases[] = {
        {"A = 0, B = 1", true},
        {"A=0,B=-1,", true},
        {"A = 0, B", false},        // a number left to its place
        {"A = 0, A = 1", false},    // a name twice
        {"A = 0x1", false},         // only plain decimal numbers
        {"A = 1 + 1", false},       // no expressions
        {"= 3", false},             // no name
        {"2A = 3", false},          // not a name
        {"A = 1234567890", false},  // more digits than an int is sure to hold
        {"A = 0, B = 1 << 2", false},
    };
    for (const Case& c : cases) {
        const std::string list = c.list;
        const std::size_t n = kv::enum_text::Count(list);
        // Every case lists one to three pieces.
        const std::string_view error = n == 1   ? kv::enum_text::Parse<1>("E", list).error
                                       : n == 2 ? kv::enum_text::Parse<2>("E", list).error
                                                : kv::enum_text::Parse<3>("E", list).error;
        EXPECT_EQ(error.empty(), c.ok) << c.list << ": " << error;
    }
}

}  // namespace
}  // namespace kvtest
