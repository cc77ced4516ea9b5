// Field codecs: every field type to a Value and back, and the messages a
// content author reads when a value has the wrong shape.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv {
namespace {

// Checks how typed C++ fields are read from and written to a Value through the codec that CodecOf
// returns for their type. The Json helper parses literals, Decode and Encode call the codec's
// fromValue and toValue, and ExpectRoundTrip chains them to show that the written form is stable.
// The enum, records and components are registered at namespace scope, outside the tests that ask
// for their codecs. The reference tests use a fixture with a small object tree in a current world,
// because paths are looked up there unless a resolver is passed.
enum class CodecSignal { Red = 0, Amber = 1, Green = 5 };
// Has no RegisterEnum call on purpose: the "unlisted" case below expects its codec to refuse even
// "A" and to describe the type as (unregistered).
enum class CodecUnlisted { A, B };

// Members are initialised in this order by the brace lists below, such as {"Oak", 2.f, {1}}, so
// reordering them breaks those tests.
struct CodecStop {
    std::string station;
    float dwell = 0.f;
    std::vector<int> platforms;
};

// Holds a record both directly and in a list, which exercises nested defaults on output and nested
// paths in error messages.
struct CodecRoute {
    std::string name;
    CodecStop first;
    std::vector<CodecStop> stops;
};

// Neither component has fields, as only its type matters to a reference. CodecHorn is never added
// to an object, so a reference to one has nothing to find.
class CodecLamp : public Component {};
class CodecHorn : public Component {};

// The variable exists only so that its initialiser runs the registration before main. The order of
// the names here is the order in which the error message lists them: (Red, Amber, Green).
[[maybe_unused]] const bool kSignalRegistered =
    RegisterEnum<CodecSignal>("CodecSignal", {{"Red", 0}, {"Amber", 1}, {"Green", 5}});

// The quoted names are the keys accepted in JSON. Anything else is an error, so "platform" is
// refused although "platforms" exists.
KV_REGISTER_RECORD(CodecStop) {
    t.Field("station", &CodecStop::station);
    t.Field("dwell", &CodecStop::dwell);
    t.Field("platforms", &CodecStop::platforms);
}
KV_REGISTER_RECORD(CodecRoute) {
    t.Field("name", &CodecRoute::name);
    t.Field("first", &CodecRoute::first);
    t.Field("stops", &CodecRoute::stops);
}
KV_REGISTER_COMPONENT(CodecLamp) {}
KV_REGISTER_COMPONENT(CodecHorn) {}

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. After a
// bad literal the test therefore carries on with whatever the parser returned.
Value Json(const char* text) {
    std::string error;
    Value v = Value::ParseJson(text, &error);
    EXPECT_TRUE(error.empty()) << text << ": " << error;
    return v;
}

// Leaving refs null makes reference fields look their paths up in the current world. Other types
// can be decoded without either.
template <class T>
bool Decode(T& out, const Value& v, std::string* error, const ReferenceResolver* refs = nullptr) {
    return CodecOf<T>().fromValue(&out, v, refs, error);
}

template <class T>
Value Encode(const T& x) {
    return CodecOf<T>().toValue(&x);
}

// Decodes the JSON text into T, encodes it again and compares with the expected text.
template <class T>
void ExpectRoundTrip(const char* in, const char* out) {
    // The braces give members that the JSON leaves out a known start value, which the CodecRoute
    // case relies on when it expects a dwell of 0.
    T x{};
    std::string error;
    // A failed ASSERT leaves only this helper, so the caller still goes on to its next type.
    ASSERT_TRUE(Decode(x, Json(in), &error))
        << CodecOf<T>().describe() << " " << in << ": " << error;
    // Both sides are compared as parsed Values, so spacing and line breaks in the expected text do
    // not matter.
    EXPECT_EQ(Encode(x), Json(out))
        << CodecOf<T>().describe() << " " << in << " gave " << Encode(x).ToJson();
    // Decoding its own output gives the same again.
    T y{};
    // Shows that the written form is a fixed point. For a quaternion, [0, 0, 0, 2] is written as
    // [0, 0, 0, 1], and reading that must not change it again.
    ASSERT_TRUE(Decode(y, Encode(x), &error)) << error;
    EXPECT_EQ(Encode(y), Encode(x));
}

// The first text is what an author may write, the second what the codec writes back. They differ
// where a shorthand is accepted or a default is filled in.
TEST(FieldCodec, EveryTypeRoundTrips) {
    ExpectRoundTrip<bool>("true", "true");
    ExpectRoundTrip<bool>("0", "false");  // old files wrote flags as 0 and 1
    ExpectRoundTrip<int>("-42", "-42");
    // A number with a decimal point is accepted for an int as long as its value is whole; 2.5 is
    // refused in the error table below.
    ExpectRoundTrip<int>("7.0", "7");
    // The largest 32-bit int must pass, so the range check may not be off by one.
    ExpectRoundTrip<int>("2147483647", "2147483647");
    // 0.25 is exact in binary and survives the trip through a float unchanged. A value such as 0.1
    // would not, which is why it has its own test further down.
    ExpectRoundTrip<float>("0.25", "0.25");
    ExpectRoundTrip<float>("3", "3");
    ExpectRoundTrip<double>("1e-9", "1e-9");
    ExpectRoundTrip<std::string>("\"Kovalane Central\"", "\"Kovalane Central\"");
    ExpectRoundTrip<std::string>("\"\"", "\"\"");
    ExpectRoundTrip<Vec2>("[1, 2]", "[1, 2]");
    ExpectRoundTrip<Vec3>("[1, -2, 0.5]", "[1, -2, 0.5]");
    ExpectRoundTrip<Vec4>("[0, 0.5, 1, 1]", "[0, 0.5, 1, 1]");
    ExpectRoundTrip<Quat>("[0, 0, 0, 1]", "[0, 0, 0, 1]");
    ExpectRoundTrip<Quat>("[0, 0, 0, 2]", "[0, 0, 0, 1]");  // normalised
    ExpectRoundTrip<CodecSignal>("\"Amber\"", "\"Amber\"");
    ExpectRoundTrip<CodecSignal>("5", "\"Green\"");  // by number, written back by name
    ExpectRoundTrip<CodecSignal>("3", "3");          // a number without a name stays a number
    ExpectRoundTrip<std::vector<int>>("[]", "[]");
    ExpectRoundTrip<std::vector<int>>("[3, 1, 2]", "[3, 1, 2]");
    ExpectRoundTrip<std::vector<bool>>("[true, false]", "[true, false]");
    ExpectRoundTrip<std::vector<std::string>>("[\"a\", \"b\"]", "[\"a\", \"b\"]");
    // Names and numbers may be mixed in one list; each element is decoded by the enum's own codec
    // and comes back as a name.
    ExpectRoundTrip<std::vector<CodecSignal>>("[\"Red\", 1]", "[\"Red\", \"Amber\"]");
    ExpectRoundTrip<std::array<float, 3>>("[1, 2, 3]", "[1, 2, 3]");
    ExpectRoundTrip<CodecStop>(R"({"station": "Oak", "dwell": 1.5, "platforms": [1, 2]})",
                               R"({"station": "Oak", "dwell": 1.5, "platforms": [1, 2]})");
    // Members missing from the input appear in the output with their defaults: the whole of
    // "first", and the dwell of stop A as 0, while stop B keeps its 2.
    ExpectRoundTrip<CodecRoute>(
        R"({"name": "R1", "stops": [{"station": "A"}, {"station": "B", "dwell": 2}]})",
        R"({"name": "R1", "first": {"station": "", "dwell": 0, "platforms": []},
            "stops": [{"station": "A", "dwell": 0, "platforms": []},
                      {"station": "B", "dwell": 2, "platforms": []}]})");
}

// Three numbers are read as degrees about x, y and z, four as a quaternion. A turn of 90 about y
// takes (0, 0, 1) to (sin 90, 0, cos 90), which is (1, 0, 0) within rounding.
TEST(FieldCodec, EulerDegreesMakeAQuaternion) {
    Quat q;
    std::string error;
    ASSERT_TRUE(Decode(q, Json("[0, 90, 0]"), &error)) << error;
    const Vec3 f = q * Vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.f, 1e-5f);
    EXPECT_NEAR(f.z, 0.f, 1e-5f);
}

TEST(FieldCodec, WrongKindsNameWhatWasExpectedAndWhatCame) {
    // The type is a key into the codecs map below, since one table has to cover codecs for
    // unrelated C++ types.
    struct Case {
        const char* type;
        const char* json;
        const char* message;  // the error contains this
    };
    // Errors inside lists and records are prefixed from the outside in, with elements counted from
    // 0, as in "stops: element 1: dwell: ...". The enum case 4294967296 is 2 to the power 32: cut
    // down to 32 bits it would become 0 and pass as Red, so the range has to be checked before
    // narrowing.
    const Case cases[] = {
        {"bool", "\"yes\"", "expected bool, got string"},
        {"bool", "2", "expected bool, got int"},
        {"int", "\"3\"", "expected a number, got string"},
        {"int", "2.5", "expected a whole number, got 2.5"},
        {"int", "3000000000", "int out of range: 3000000000"},
        {"int", "1e300", "expected a whole number"},
        {"float", "null", "expected a number, got null"},
        {"float", "1e300", "out of range"},  // would be infinity in a float
        {"double", "[1]", "expected a number, got array"},
        {"string", "5", "expected string, got int"},
        {"vec3", "[1, 2]", "expected an array of 3 numbers, got [1,2]"},
        {"vec3", "[1, \"2\", 3]", "expected an array of 3 numbers, got [1,\"2\",3]"},
        {"vec3", "[1, 1e300, 3]", "expected an array of 3 numbers"},
        {"quat", "[1, 2]", "expected [x, y, z] degrees or [x, y, z, w], got [1,2]"},
        {"quat", "[0, 0, 0, 0]", "zero"},
        {"enum", "\"Blue\"", "expected a value of CodecSignal (Red, Amber, Green), got \"Blue\""},
        {"enum", "1.5", "expected a value of CodecSignal"},
        {"enum", "4294967296", "enum value out of range"},
        {"unlisted", "\"A\"", "expected a value of (unregistered)"},
        {"list", "{}", "expected an array, got object"},
        {"list", "[1, 2, \"x\"]", "element 2: expected a number, got string"},
        {"array", "[1, 2]", "expected an array of 3, got [1,2]"},
        {"array", "[1, 2, true]", "element 2: expected a number, got bool"},
        {"record", "[]", "expected an object of CodecStop, got array"},
        {"record", R"({"station": "A", "platform": 1})", "unknown field 'platform' of CodecStop"},
        {"record", R"({"platforms": [1, "x"]})", "platforms: element 1: expected a number"},
        {"route", R"({"stops": [{}, {"dwell": "long"}]})",
         "stops: element 1: dwell: expected a number"},
    };
    // One type-erased FieldCodec serves each type, so codecs of different types fit in one map. A
    // new type name in the cases needs an entry here.
    const std::map<std::string, const FieldCodec*> codecs = {
        {"bool", &CodecOf<bool>()},
        {"int", &CodecOf<int>()},
        {"float", &CodecOf<float>()},
        {"double", &CodecOf<double>()},
        {"string", &CodecOf<std::string>()},
        {"vec3", &CodecOf<Vec3>()},
        {"quat", &CodecOf<Quat>()},
        {"enum", &CodecOf<CodecSignal>()},
        {"unlisted", &CodecOf<CodecUnlisted>()},
        {"list", &CodecOf<std::vector<int>>()},
        {"array", &CodecOf<std::array<float, 3>>()},
        {"record", &CodecOf<CodecStop>()},
        {"route", &CodecOf<CodecRoute>()},
    };
    for (const Case& c : cases) {
        // at() throws for an unknown name, so a typo in the table fails the test instead of
        // yielding a null codec.
        const FieldCodec* codec = codecs.at(c.type);
        Value in = Json(c.json);
        std::string error;
        Value normalized;
        // normalize is what the scenario runner compares with; it must refuse the same values.
        EXPECT_FALSE(codec->normalize(in, &normalized, &error)) << c.type << " " << c.json;
        // Looks for a part of the message, as some cases leave out text such as how 1e300 is
        // printed.
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.type << " " << c.json << "\n  wanted: " << c.message << "\n  got:    " << error;
    }
}

// Decoding is all or nothing: on failure the target keeps its old value.
TEST(FieldCodec, FailedWritesLeaveTheFieldAsItWas) {
    std::string error;
    std::vector<int> list{1, 2, 3};
    // The bad element comes last, so writing straight into the list would already have left two
    // nines behind.
    EXPECT_FALSE(Decode(list, Json("[9, 9, null]"), &error));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    Vec3 v(1, 2, 3);
    EXPECT_FALSE(Decode(v, Json("[7, 7, \"z\"]"), &error));
    EXPECT_EQ(v, Vec3(1, 2, 3));

    float f = 4.f;
    // 1e300 is far above the largest float, about 3.4e38, and must not be stored as infinity.
    EXPECT_FALSE(Decode(f, Json("1e300"), &error));
    EXPECT_EQ(f, 4.f);

    // A record is written member by member: a bad member late in the object
    // must not leave the earlier ones changed.
    CodecStop stop{"Oak", 2.f, {1}};
    // "Elm" is valid and comes before the bad dwell, so it tests that an already accepted member
    // is not kept.
    EXPECT_FALSE(Decode(stop, Json(R"({"station": "Elm", "dwell": "x"})"), &error));
    EXPECT_EQ(stop.station, "Oak");
    EXPECT_EQ(stop.dwell, 2.f);

    // A record value names only the members it sets; the rest keep their values.
    ASSERT_TRUE(Decode(stop, Json(R"({"dwell": 3})"), &error)) << error;
    EXPECT_EQ(stop.station, "Oak");
    EXPECT_EQ(stop.dwell, 3.f);
}

// Two spellings of one value must compare equal once normalised, since plain Value comparison
// would tell "Amber" from 1.
TEST(FieldCodec, NormalizeMakesEqualValuesCompareEqual) {
    struct Case {
        const FieldCodec* codec;
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {&CodecOf<CodecSignal>(), "\"Amber\"", "1"},
        {&CodecOf<float>(), "0.1", "0.10000000149011612"},  // the float nearest 0.1
        {&CodecOf<int>(), "3", "3.0"},
        {&CodecOf<bool>(), "true", "1"},
        {&CodecOf<Quat>(), "[0, 0, 0]", "[0, 0, 0, 1]"},
        {&CodecOf<std::vector<CodecSignal>>(), "[\"Green\"]", "[5]"},
    };
    for (const Case& c : cases) {
        Value na, nb;
        std::string error;
        ASSERT_TRUE(c.codec->normalize(Json(c.a), &na, &error)) << c.a << error;
        ASSERT_TRUE(c.codec->normalize(Json(c.b), &nb, &error)) << c.b << error;
        EXPECT_EQ(na, nb) << c.codec->describe() << ": " << c.a << " vs " << c.b;
    }
    // And a float field holding 0.1 reads as the normalised 0.1.
    float f = 0.1f;
    Value n;
    std::string error;
    ASSERT_TRUE(CodecOf<float>().normalize(Json("0.1"), &n, &error));
    // Both sides went through a float, so both hold 0.10000000149011612.
    EXPECT_EQ(Encode(f), n);
    // The unnormalised 0.1 is a double and differs from the float by about 1.5e-9, so comparing it
    // directly with a field would fail.
    EXPECT_NE(Encode(f), Json("0.1"));
}

// Container descriptions are built around the element's own description, and the flags and
// function members tell callers what a codec supports.
TEST(FieldCodec, DescriptionsAndFlags) {
    EXPECT_EQ(CodecOf<std::vector<std::string>>().describe(), "list<string>");
    EXPECT_TRUE(CodecOf<std::vector<std::string>>().isStringList);
    EXPECT_FALSE(CodecOf<std::vector<int>>().isStringList);
    EXPECT_EQ(CodecOf<CodecSignal>().describe(), "enum CodecSignal");
    EXPECT_EQ(CodecOf<Ref<CodecLamp>>().describe(), "ref CodecLamp");
    EXPECT_EQ(CodecOf<Ref<GameObject>>().describe(), "ref GameObject");
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((CodecOf<std::array<float, 3>>().describe()), "array3<float>");
    EXPECT_EQ(CodecOf<std::vector<CodecStop>>().describe(), "list<CodecStop>");
    EXPECT_TRUE(CodecOf<CodecStop>().isRecord);
    // An int holds no references, so its remap is null and must be tested before it is called.
    // Reference codecs supply one.
    EXPECT_EQ(CodecOf<int>().remap, nullptr);
    EXPECT_NE(CodecOf<Ref<CodecLamp>>().remap, nullptr);
    EXPECT_NE(CodecOf<CodecStop>().copy, nullptr);

    CodecStop a{"Oak", 1.f, {4}}, b;
    // The source comes first and the destination second. Checking the platforms as well shows that
    // the list member is copied along with the plain text.
    CodecOf<CodecStop>().copy(&a, &b);
    EXPECT_EQ(b.station, "Oak");
    EXPECT_EQ(b.platforms, std::vector<int>{4});
}

// Reference fields: paths resolved through the loader's resolver, or the
// current world when there is none.
struct RefFields : ::testing::Test {
    World world;
    // The world creates and destroys these objects; the pointers only borrow them, and lampObj and
    // lamp are no longer usable once a test destroys the lamp.
    GameObject *yard, *shed, *lampObj;
    CodecLamp* lamp;
    void SetUp() override {
        // Has to happen before a test decodes or encodes a reference without a resolver, as such
        // paths are looked up in the current world.
        world.MakeCurrent();
        yard = world.CreateObject("Yard");
        shed = world.CreateObject("Shed", yard);
        lampObj = world.CreateObject("Lamp", shed);
        lamp = lampObj->AddComponent<CodecLamp>();
    }
};

// Resolves only paths inside a file being loaded: a table of its own.
struct TableResolver : ReferenceResolver {
    std::map<std::string, GameObject*> table;
    GameObject* ResolveObject(std::string_view path) const override {
        // The map is keyed by std::string and its default comparison cannot search by string_view,
        // so a temporary string is built.
        auto it = table.find(std::string(path));
        // Null reports an unknown path, which the codec turns into its "no object" error.
        return it == table.end() ? nullptr : it->second;
    }
};

TEST_F(RefFields, PathsResolveToObjectsAndComponents) {
    std::string error;
    Ref<GameObject> toShed;
    ASSERT_TRUE(Decode(toShed, Value("Yard/Shed"), &error)) << error;
    EXPECT_EQ(toShed.get(), shed);
    EXPECT_EQ(Encode(toShed), Value("Yard/Shed"));

    Ref<CodecLamp> toLamp;
    ASSERT_TRUE(Decode(toLamp, Value("Yard/Shed/Lamp"), &error)) << error;
    EXPECT_EQ(toLamp.get(), lamp);
    EXPECT_EQ(Encode(toLamp), Value("Yard/Shed/Lamp"));

    // Null and the empty string both mean no target. The reference starts out at shed so that
    // clearing it can be seen, and both forms are written back as null.
    for (Value empty : {Value(), Value("")}) {
        Ref<GameObject> r = shed;
        ASSERT_TRUE(Decode(r, empty, &error)) << error;
        EXPECT_TRUE(r.id().IsEmpty());
        EXPECT_EQ(Encode(r), Value());
    }

    // Through a resolver, only its table counts: the world is not asked.
    TableResolver resolver;
    resolver.table["lamp"] = lampObj;
    ASSERT_TRUE(Decode(toLamp, Value("lamp"), &error, &resolver)) << error;
    EXPECT_EQ(toLamp.get(), lamp);
    // Yard/Shed does exist in the current world, so success here would mean that the codec fell
    // back to it.
    EXPECT_FALSE(Decode(toShed, Value("Yard/Shed"), &error, &resolver));
    EXPECT_EQ(error, "no object 'Yard/Shed'");

    // A destroyed target writes out as null.
    world.Destroy(lampObj);
    // The check waits until the frame in which the lamp was destroyed has ended. toLamp itself is
    // not touched, so the null comes from its target being gone.
    world.EndFrame();
    EXPECT_EQ(Encode(toLamp), Value());
}

TEST_F(RefFields, BadReferencesSayWhy) {
    struct Case {
        Value in;
        const char* message;
    };
    // Covers the stages in turn: the value is not a path, the path finds no object, and the object
    // lacks the wanted component.
    const Case cases[] = {
        {Value(3), "expected an object path, got int"},
        {Value("Yard/Nowhere"), "no object 'Yard/Nowhere'"},
        {Value("Yard/Shed"), "object 'Yard/Shed' has no CodecHorn"},
    };
    for (const Case& c : cases) {
        Ref<CodecHorn> r;
        std::string error;
        EXPECT_FALSE(Decode(r, c.in, &error)) << c.in.ToJson();
        // The whole message is compared here, not just a part of it.
        EXPECT_EQ(error, c.message);
    }
}

TEST_F(RefFields, RemapMovesReferencesToTheCopies) {
    GameObject* copyShed = world.CreateObject("ShedCopy");
    CodecLamp* copyLamp = copyShed->AddComponent<CodecLamp>();
    struct Remapper : ReferenceRemapper {
        HandleId fromO, toO, fromC, toC;
        // An id that is not being mapped is returned unchanged, which is what leaves references to
        // other objects alone.
        HandleId MapObject(HandleId id) const override { return id == fromO ? toO : id; }
        HandleId MapComponent(HandleId id) const override { return id == fromC ? toC : id; }
    } m;
    // The ids can be filled in only once originals and copies exist, and must be set before remap
    // is called.
    m.fromO = shed->id();
    m.toO = copyShed->id();
    m.fromC = lamp->id();
    m.toC = copyLamp->id();

    // One target has a mapping and the other has none, so a single call shows both outcomes within
    // one list.
    std::vector<Ref<GameObject>> objects{shed, yard};
    CodecOf<std::vector<Ref<GameObject>>>().remap(&objects, m);
    EXPECT_EQ(objects[0].get(), copyShed);
    EXPECT_EQ(objects[1].get(), yard) << "references outside the copied tree stay";

    // Repeats the check for a fixed-size array and for component ids, which go through
    // MapComponent instead of MapObject.
    std::array<Ref<CodecLamp>, 1> lamps{lamp};
    CodecOf<std::array<Ref<CodecLamp>, 1>>().remap(&lamps, m);
    EXPECT_EQ(lamps[0].get(), copyLamp);
}

}  // namespace
}  // namespace kv
