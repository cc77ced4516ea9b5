// Value: the boundary between text and typed fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Value.h"

namespace kv {
namespace {

// For text expected to be valid. A parse error fails the test and shows the text, but the value is
// still returned and the test goes on.
Value Parse(std::string_view text) {
    std::string error;
    Value v = Value::ParseJson(text, &error);
    EXPECT_EQ(error, "") << text;
    return v;
}

TEST(Value, ParsingKeepsTheOrderOfTheFile) {
    // The keys are deliberately out of alphabetical order: a sorted map would give alpha, mid,
    // zeta. The inner object checks the same one level down.
    Value v = Parse(R"({"zeta": 1, "alpha": {"y": 2, "b": 3}, "mid": [3, 2, 1]})");
    ASSERT_TRUE(v.IsObject());
    std::vector<std::string> keys;
    for (const auto& [k, e] : v.AsObject()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(v.Find("alpha")->AsObject().front().first, "y");
    EXPECT_EQ(v.ToJson(), R"({"zeta":1,"alpha":{"y":2,"b":3},"mid":[3,2,1]})");
}

TEST(Value, KindsFromText) {
    struct Case {
        const char* text;
        Value::Kind kind;
    };
    // A point or an exponent makes a Double even when the value is whole, as in 1e3. Whole numbers
    // stay Int up to 9223372036854775807, the largest 64-bit signed value; 18446744073709551615 is
    // beyond it and becomes a Double.
    const Case cases[] = {
        {"null", Value::Kind::Null},
        {"true", Value::Kind::Bool},
        {"-3", Value::Kind::Int},
        {"3.5", Value::Kind::Double},
        {"1e3", Value::Kind::Double},
        {"18446744073709551615", Value::Kind::Double},
        {"9223372036854775807", Value::Kind::Int},
        {"\"x\"", Value::Kind::String},
        {"[]", Value::Kind::Array},
        {"{}", Value::Kind::Object},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.text).kind(), c.kind) << c.text;
    // Checks that the value is exact: on a detour through double it would round up to 2 to the
    // 63rd, one too many.
    EXPECT_EQ(Parse("9223372036854775807").AsInt(), INT64_MAX);
}

TEST(Value, BadTextGivesAnErrorWithItsPlaceNeverACrash) {
    struct Case {
        std::string text;
        const char* message;  // the error contains this
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7"},
        {"[1, 2", "syntax error"},
        {"", "syntax error"},
        {"[1e999]", "number overflow"},  // too large for a double
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
    };
    for (const Case& c : cases) {
        std::string error;
        Value v = Value::ParseJson(c.text, &error);
        // A failed parse gives null, with no half-built value left over.
        EXPECT_TRUE(v.IsNull());
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.text.substr(0, 20) << "\n  wanted: " << c.message << "\n  got:    " << error;
    }
    // Nesting that content really uses is fine.
    std::string error;
    // A hundred levels must pass, so the depth limit lies above that.
    Value ok = Value::ParseJson(std::string(100, '[') + std::string(100, ']'), &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(ok.IsArray());
}

TEST(Value, EqualityIsStructuralAndIgnoresMemberOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Int and Double compare by number, so 1 equals 1.0, but a bool or a string never equals a
    // number. Order counts in arrays and not in objects, at any depth.
    const Case cases[] = {
        {"1", "1.0", true},
        {"1", "1.5", false},
        {"1", "true", false},
        {"\"1\"", "1", false},
        {"null", "null", true},
        {"[1, 2]", "[2, 1]", false},
        {"[1, 2]", "[1, 2, 3]", false},
        {R"({"a": 1, "b": [2]})", R"({"b": [2.0], "a": 1})", true},
        {R"({"a": 1})", R"({"a": 1, "b": 2})", false},
        {R"({"a": 1, "b": 2})", R"({"a": 1})", false},
        {R"({"a": {"x": 1, "y": 2}})", R"({"a": {"y": 2, "x": 1}})", true},
        {R"({"a": 1})", R"({"b": 1})", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.a) == Parse(c.b), c.equal) << c.a << " vs " << c.b;
        // Compared both ways because looking up one side's members in the other is lopsided: every
        // member of {"a": 1} is in {"a": 1, "b": 2}, but not the reverse.
        EXPECT_EQ(Parse(c.b) == Parse(c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(Value, NumbersConvertSafely) {
    struct Case {
        double d;
        std::int64_t asInt;
    };
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. Values out of range stop at the
    // nearest limit, and NaN, which has no nearest integer, gives 0.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {1e300, INT64_MAX},  // saturates instead of undefined behaviour
        {-1e300, INT64_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), INT64_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.d).AsInt(), c.asInt) << c.d;
    EXPECT_EQ(Value(7).AsDouble(), 7.0);
}

TEST(Value, WritingText) {
    Value o = Value::MakeObject();
    o.Set("b", Value(1));
    o.Set("a", Value(std::numeric_limits<double>::infinity()));  // no such JSON: null
    o.Set("b", Value("two"));                                    // replaces, keeps its place
    o.Set("bad\xff", Value("\xfe"));  // not UTF-8: replaced, never thrown
    std::string text;
    ASSERT_NO_THROW(text = o.ToJson());
    // The first 21 characters end at the opening quote of the third key. What replaces the invalid
    // bytes after it is left unchecked.
    EXPECT_EQ(text.substr(0, 21), R"({"b":"two","a":null,")");
    // Four calls to Set but three members, since "b" was set twice.
    EXPECT_EQ(o.Size(), 3u);
    EXPECT_EQ(Value(0.5).ToJson(), "0.5");
    EXPECT_EQ(Value("q\"uote\n").ToJson(), R"("q\"uote\n")");
    std::string error;
    // Parsed, written and parsed again, the value must equal the first parse, which covers each
    // kind inside an array.
    EXPECT_EQ(Value::ParseJson(Parse(R"({"k": [1, 2.5, "s", null, true]})").ToJson(), &error),
              Parse(R"({"k": [1, 2.5, "s", null, true]})"));
}

TEST(Value, AccessorsOnTheWrongKindAreHarmless) {
    Value n(3);
    // Looking up a key or asking the size of a plain number answers "nothing there" and leaves the
    // number as it was.
    EXPECT_EQ(n.Find("x"), nullptr);
    EXPECT_EQ(n.Size(), 0u);
    // The 3 is lost here, so Set must not be called on a value whose number is still needed.
    n.Set("x", Value(1));  // turns it into an object, as a builder expects
    ASSERT_TRUE(n.IsObject());
    EXPECT_EQ(*n.Find("x"), Value(1));
    EXPECT_STREQ(Value().KindName(), "null");
    // The name is "number" and does not reveal that it is stored as a Double.
    EXPECT_STREQ(Value(1.5).KindName(), "number");
    EXPECT_STREQ(Value(Value::Array{}).KindName(), "array");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A key written twice keeps its first place and its last value, however many
// keys the object has (a large one is parsed through an index).
TEST(Value, ARepeatedKeyKeepsItsPlaceAndItsLastValue) {
    // One small and one large object, to cover parsing with and without the index. With 3 the text
    // holds a, k0, k1, k2 and a again: four members, "a" first with the value 2, and k2 last.
    for (int members : {3, 40}) {
        std::string text = "{\"a\": 1";
        for (int i = 0; i < members; ++i)
            text += ",\"k" + std::to_string(i) + "\": " + std::to_string(i);
        text += ", \"a\": 2}";
        std::string error;
        const Value v = Value::ParseJson(text, &error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_EQ(v.Size(), std::size_t(members) + 1) << members;
        // Replacing the value must not move "a" to the end, where its second copy stood.
        EXPECT_EQ(v.AsObject().front().first, "a");
        EXPECT_EQ(v.Find("a")->AsInt(), 2) << members;
        EXPECT_EQ(v.AsObject().back().first, "k" + std::to_string(members - 1));
    }
}

// A million keys: compared each with every other, as a plain ordered parse
// does, this takes a quarter of an hour and the test runs out of time.
TEST(Value, AnObjectOfManyKeysParses) {
    // All keys differ, so comparing each with those before it would take about 500 billion
    // comparisons.
    std::string text = "{";
    for (int i = 0; i < 1000000; ++i)
        text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    std::string error;
    const Value v = Value::ParseJson(text, &error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(v.Size(), 1000000u);
    // Reads the last member by position, which shows that order and values survive at this size
    // too.
    EXPECT_EQ(v.AsObject()[999999].second.AsInt(), 999999);
}

}  // namespace
}  // namespace kv
