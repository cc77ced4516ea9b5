// Properties: fields behind a getter and a setter, read and written through
// ReadField/WriteField like stored fields, so the loader and the scenario
// runner never need to know which is which.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv {
namespace {

// A small record that the dial hands out and takes back by value, so a change to one member has to
// travel as a whole PropGauge.
struct PropGauge {
    int needle = 0;
    float scale = 1.f;
};

// A dial whose setters clamp and count, so a test sees that writes went
// through code and not straight into memory.
class PropDial : public Component {
public:
    int stored = 3;
    // Counts calls of setLevel and of no other setter; tests compare it before and after a write
    // to see whether the setter was reached.
    int setCalls = 0;
    int enableCalls = 0;
    int disableCalls = 0;

    int level() const { return level_; }
    // Holds level_ within 0..10: 99 becomes 10 and -3 becomes 0. The count goes up before the
    // clamp, so a call that leaves the level unchanged is counted as well.
    void setLevel(int v) {
        ++setCalls;
        level_ = v < 0 ? 0 : (v > 10 ? 10 : v);
    }
    const std::string& label() const { return label_; }
    // Adds brackets on every call, so storing a label that was read back is not neutral: "horn"
    // becomes "[horn]", and writing that again gives "[[horn]]".
    void setLabel(const std::string& s) { label_ = "[" + s + "]"; }
    PropGauge gauge() const { return gauge_; }
    void setGauge(PropGauge g) { gauge_ = g; }
    // Computed from level_ on each read, with nothing stored behind it: level 5 reads as 0.5.
    float ratio() const { return static_cast<float>(level_) / 10.f; }

protected:
    void OnEnable() override { ++enableCalls; }
    void OnDisable() override { ++disableCalls; }

private:
    int level_ = 5;
    std::string label_ = "dial";
    PropGauge gauge_;
};

KV_REGISTER_RECORD(PropGauge) {
    t.Field("needle", &PropGauge::needle);
    t.Field("scale", &PropGauge::scale);
}

KV_REGISTER_COMPONENT(PropDial) {
    t.Field("stored", &PropDial::stored);
    t.Property("level", &PropDial::level, &PropDial::setLevel);
    t.Property("label", &PropDial::label, &PropDial::setLabel);
    t.Property("gauge", &PropDial::gauge, &PropDial::setGauge);
    // The accessors belong to Component, not to PropDial, so this registers inherited functions on
    // the derived type. Writing the property calls setEnabled, which is how the hooks above come
    // to run.
    t.Property("enabled", &Component::enabled, &Component::setEnabled);
    // Without a setter the property can be read but refuses writes, and its FieldInfo has an empty
    // set.
    t.Property("ratio", &PropDial::ratio);
}

// Gives each test a fresh world with one dial in it, together with the type record of PropDial.
// The world is made current before the object is created, and a missing registration stops the
// test in SetUp.
struct PropFixture : ::testing::Test {
    World world;
    PropDial* dial = nullptr;
    const TypeInfo* type = nullptr;
    void SetUp() override {
        world.MakeCurrent();
        dial = world.CreateObject("Dial")->AddComponent<PropDial>();
        type = TypeOf<PropDial>();
        ASSERT_NE(type, nullptr);
    }
    const FieldInfo& F(const char* name) {
        const FieldInfo* f = type->FindField(name);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
};

TEST_F(PropFixture, PropertiesHaveNoAddressButPlainFieldsKeepOne) {
    EXPECT_TRUE(F("stored").address);
    EXPECT_FALSE(F("stored").IsProperty());
    for (const char* name : {"level", "label", "gauge", "enabled", "ratio"}) {
        const FieldInfo& f = F(name);
        EXPECT_TRUE(f.IsProperty()) << name;
        EXPECT_FALSE(f.address) << name;
        // Fatal on purpose, since the checks after the loop call describe() through codec
        // pointers.
        ASSERT_NE(f.codec, nullptr) << name;
    }
    // The codec describes the type of the value, the same name that error messages use, as in
    // "expected an object of PropGauge".
    EXPECT_EQ(F("level").codec->describe(), "int");
    EXPECT_EQ(F("gauge").codec->describe(), "PropGauge");
}

TEST_F(PropFixture, ReadAndWriteGoThroughGetterAndSetter) {
    // Written and read-back values are kept apart because a setter may change what it is given.
    struct Case {
        const char* field;
        Value written;
        Value readBack;
    };
    const Case cases[] = {
        {"stored", Value(7), Value(7)},
        {"level", Value(4), Value(4)},
        {"level", Value(99), Value(10)},  // the setter clamps
        {"level", Value(2.0), Value(2)},  // a whole double is an int, as for fields
        {"label", Value("horn"), Value("[horn]")},
    };
    // The rows run in order on one dial, so the checks after the loop see the last write to each
    // field: level goes 4, then 10, then 2, and stored stays at 7.
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(WriteField(F(c.field), dial, c.written, nullptr, &error)) << c.field << error;
        EXPECT_EQ(ReadField(F(c.field), dial), c.readBack) << c.field << " " << c.written.ToJson();
    }
    EXPECT_EQ(dial->level(), 2);
    EXPECT_EQ(dial->stored, 7);
}

TEST_F(PropFixture, BadValueNeverReachesTheSetter) {
    struct Case {
        const char* field;
        Value written;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"level", Value("high"), "expected a number, got string"},
        {"level", Value(2.5), "whole number"},
        {"label", Value(3), "expected string, got"},
        {"gauge", Value(Value::Array{}), "expected an object of PropGauge"},
        {"enabled", Value("yes"), "expected bool, got string"},
    };
    for (const Case& c : cases) {
        // Taken afresh for each row. The counter covers setLevel alone; label and enabled are
        // checked through their unchanged values after the loop.
        const int calls = dial->setCalls;
        std::string error;
        EXPECT_FALSE(WriteField(F(c.field), dial, c.written, nullptr, &error)) << c.field;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.field << ": " << error;
        EXPECT_EQ(dial->setCalls, calls) << c.field;
    }
    EXPECT_EQ(dial->level(), 5);
    EXPECT_EQ(dial->label(), "dial");
    EXPECT_TRUE(dial->enabled());
}

TEST_F(PropFixture, ReadOnlyPropertyRefusesWrites) {
    // Level starts at 5, so the ratio is 5 / 10. One half is exact in both float and double, which
    // allows a plain equality check.
    EXPECT_EQ(ReadField(F("ratio"), dial), Value(0.5));
    std::string error;
    EXPECT_FALSE(WriteField(F("ratio"), dial, Value(0.9), nullptr, &error));
    EXPECT_EQ(error, "is read-only");
    EXPECT_EQ(dial->level(), 5);
}

TEST_F(PropFixture, EnabledPropertyRunsTheEnableHooks) {
    // Adding the component has already enabled it once. The counts below build on that: disabling
    // makes one disable call, and enabling again brings enableCalls to 2.
    ASSERT_EQ(dial->enableCalls, 1);
    std::string error;
    ASSERT_TRUE(WriteField(F("enabled"), dial, Value(false), nullptr, &error)) << error;
    EXPECT_EQ(dial->disableCalls, 1);
    EXPECT_EQ(ReadField(F("enabled"), dial), Value(false));
    ASSERT_TRUE(WriteField(F("enabled"), dial, Value(true), nullptr, &error)) << error;
    EXPECT_EQ(dial->enableCalls, 2);
}

TEST_F(PropFixture, RecordPropertyKeepsMembersTheValueLeavesOut) {
    // A scale other than the default 1 is needed here, or a gauge rebuilt from scratch would look
    // the same as one that kept its scale.
    dial->setGauge({4, 2.5f});
    std::string error;
    Value v = Value::MakeObject();
    v.Set("needle", Value(9));
    // setGauge replaces the whole record, so scale can survive only if the write starts from the
    // gauge as it is now and changes needle on that copy.
    ASSERT_TRUE(WriteField(F("gauge"), dial, v, nullptr, &error)) << error;
    EXPECT_EQ(dial->gauge().needle, 9);
    EXPECT_FLOAT_EQ(dial->gauge().scale, 2.5f);

    Value bad = Value::MakeObject();
    // The needle is valid and the scale is not. Had the valid member been stored before the bad
    // one was noticed, needle would read 1 instead of 9.
    bad.Set("needle", Value(1));
    bad.Set("scale", Value("big"));
    EXPECT_FALSE(WriteField(F("gauge"), dial, bad, nullptr, &error));
    EXPECT_EQ(dial->gauge().needle, 9) << "a failed write must leave the value as it was";
}

TEST_F(PropFixture, CopyingThroughReadWriteCarriesProperties) {
    // What a prefab copy does: every field of the original onto the copy.
    dial->setLevel(8);
    dial->setLabel("cab");
    dial->stored = 11;
    dial->setEnabled(false);
    auto* copy = world.CreateObject("Copy")->AddComponent<PropDial>();
    for (const FieldInfo& f : type->fields) {
        // Skips ratio, which has no setter: writing it would return false and end the test at the
        // assertion.
        if (f.IsProperty() && !f.set) continue;
        std::string error;
        ASSERT_TRUE(WriteField(f, copy, ReadField(f, dial), nullptr, &error)) << f.name << error;
    }
    EXPECT_EQ(copy->level(), 8);
    EXPECT_EQ(copy->label(), "[[cab]]");  // the setter wraps again: it really ran
    EXPECT_EQ(copy->stored, 11);
    EXPECT_FALSE(copy->enabled());
    // The copy was enabled when it was added, so writing false to its enabled property runs
    // OnDisable once, just as a direct setEnabled(false) would.
    EXPECT_EQ(copy->disableCalls, 1);
}

// A record with a property of its own: the record codec must use the
// property's getter and setter, having no address to write to.
struct PropSpan {
    int from = 0;
    int to = 0;
    int length() const { return to - from; }
    // Moves the end relative to the current start, so from has to be in place first. For the input
    // below, from = 10 and then length 4 gives to = 14; the other way round, the old from of 2
    // would give to = 6.
    void setLength(int n) { to = from + n; }
};
KV_REGISTER_RECORD(PropSpan) {
    t.Field("from", &PropSpan::from);
    t.Property("length", &PropSpan::length, &PropSpan::setLength);
}

TEST(ReflectionProperty, RecordCodecReadsAndWritesPropertyMembers) {
    // Starts at 2 and ends at 5, so the getter must report a length of 3, a number that neither
    // member holds.
    PropSpan span{2, 5};
    const FieldCodec& codec = CodecOf<PropSpan>();
    Value v = codec.toValue(&span);
    ASSERT_NE(v.Find("length"), nullptr) << v.ToJson();
    EXPECT_EQ(*v.Find("length"), Value(3));

    std::string error;
    Value in = Value::ParseJson(R"({"from": 10, "length": 4})", &error);
    ASSERT_TRUE(codec.fromValue(&span, in, nullptr, &error)) << error;
    EXPECT_EQ(span.from, 10);
    EXPECT_EQ(span.to, 14);
}

}  // namespace
}  // namespace kv
