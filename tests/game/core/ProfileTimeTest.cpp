// Profile timestamps: the shape we write reads back to the same second, zone
// offsets and fractions are honoured, and anything damaged counts as absent
// without touching the caller's value.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/core/ProfileTime.h"

namespace kovalane::testing {
namespace {

struct ReadCase {
    const char* text;
    std::int64_t seconds;
};

TEST(ProfileTime, ReadsMomentsInUtc) {
    const ReadCase cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2026-12-23T05:28:53Z", 1798003733},
        {"2024-02-29T12:00:00Z", 1709208000},       // a leap day
        {"2000-03-01T00:00:00Z", 951868800},        // 2000 is a leap year: Feb had 29 days
        {"1969-12-31T23:59:59Z", -1},               // before the epoch
        {"2026-12-23T07:28:53+02:00", 1798003733},  // offsets convert to UTC
        {"2026-12-22T23:58:53-05:30", 1798003733},
        {"2026-12-23T05:28:53.987654Z", 1798003733},  // fractions are dropped, not rounded
        {"2026-12-23 05:28:53z", 1798003733},
        {"0000-01-01T00:00:00Z", -62167219200},
        {"9999-12-31T23:59:59Z", 253402300799},
    };
    for (const ReadCase& c : cases) {
        std::int64_t t = 42;
        EXPECT_TRUE(ParseUtcTimestamp(c.text, &t)) << c.text;
        EXPECT_EQ(t, c.seconds) << c.text;
    }
}

TEST(ProfileTime, RefusesDamagedTextAndLeavesTheValueAlone) {
    const char* bad[] = {
        "",
        "2026-12-23",            // no time
        "2026-12-23T05:28:53",   // no zone: a local time is not a moment
        "2026-12-23T05:28Z",     // no seconds
        "2026-13-01T00:00:00Z",  // month 13
        "2026-00-10T00:00:00Z",
        "2025-02-29T00:00:00Z",  // not a leap year
        "1900-02-29T00:00:00Z",  // centuries are not, unless divisible by 400
        "2026-04-31T00:00:00Z",
        "2026-12-23T24:00:00Z",
        "2026-12-23T05:60:00Z",
        "2026-12-23T05:28:60Z",
        "2026-12-23T05:28:53ZZ",  // trailing text
        "2026-12-23T05:28:53.Z",  // a point without digits
        "2026-12-23T05:28:53+2:00",
        "2026-12-23T05:28:53+24:00",
        "+2026-12-23T05:28:53Z",
        "2026-1２-23T05:28:53Z",
        "9999-12-31T23:59:59-00:01",  // past the last year we can write back
        "0000-01-01T00:00:00+00:01",
    };
    for (const char* text : bad) {
        std::int64_t t = 42;
        EXPECT_FALSE(ParseUtcTimestamp(text, &t)) << text;
        EXPECT_EQ(t, 42) << text;
    }
    // An embedded NUL is text too, not an end.
    std::int64_t t = 42;
    EXPECT_FALSE(ParseUtcTimestamp(std::string("2026-12-23T05:28:53Z\0", 21), &t));
    EXPECT_EQ(t, 42);
}

TEST(ProfileTime, WritesTheShapeItReads) {
    EXPECT_EQ(FormatUtcTimestamp(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(FormatUtcTimestamp(1798003733), "2026-12-23T05:28:53Z");
    EXPECT_EQ(FormatUtcTimestamp(-1), "1969-12-31T23:59:59Z");
    EXPECT_EQ(FormatUtcTimestamp(951782400), "2000-02-29T00:00:00Z");
    for (std::int64_t t : {std::int64_t{-62167219200}, std::int64_t{253402300799},
                           std::int64_t{86399}, std::int64_t{1709208000}}) {
        std::int64_t back = 0;
        ASSERT_TRUE(ParseUtcTimestamp(FormatUtcTimestamp(t), &back)) << t;
        EXPECT_EQ(back, t);
    }
    // Outside four-digit years there is nothing we could read back.
    EXPECT_EQ(FormatUtcTimestamp(253402300800), "");
    EXPECT_EQ(FormatUtcTimestamp(-62167219201), "");
    EXPECT_EQ(FormatUtcTimestamp(INT64_MIN), "");
    EXPECT_EQ(FormatUtcTimestamp(INT64_MAX), "");
}

}  // namespace
}  // namespace kovalane::testing
