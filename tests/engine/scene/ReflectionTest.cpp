// The type registry: types by name, inherited fields, static fields put back
// for a fresh game, and methods called by name with decoded arguments.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv {
namespace {

enum class ReflGear { Low, High };
// The constant exists only so that the registration runs during static initialisation, and nothing
// reads it. The numbers listed must match the enum's own values, Low 0 and High 1.
[[maybe_unused]] const bool kGearRegistered =
    RegisterEnum<ReflGear>("ReflGear", {{"Low", 0}, {"High", 1}});

// A base and a derived component, registered derived first: the base slot is
// looked up lazily, so the order of static initialisers must not matter.
class ReflVehicle : public Component {
public:
    float speed = 0.f;
    int honks = 0;
    void Honk() { ++honks; }
    virtual int Wheels() const { return 4; }
};

// The members cover the kinds of call under test: an int and a string argument with a result, an
// enum argument, an overridden const method, and a method that takes a whole command.
class ReflTrain : public ReflVehicle {
public:
    int cars = 1;
    ReflGear gear = ReflGear::Low;
    std::string lastCall;
    int Couple(int n, const std::string& who) {
        cars += n;
        lastCall = who;
        return cars;
    }
    void Shift(ReflGear g) { gear = g; }
    // The result depends on cars, so it shows both that the override ran and that earlier Couple
    // calls took effect.
    int Wheels() const override { return 8 * cars; }
    void Command(const std::string& c) { lastCall = c; }
};

// The pure virtual method means C++ cannot construct this class. Registering it must still
// compile, and making one through its record must give null.
class ReflAbstract : public Component {
public:
    virtual void Must() = 0;
};

KV_REGISTER_COMPONENT(ReflTrain) {
    t.Base<ReflVehicle>();
    t.Field("cars", &ReflTrain::cars);
    t.Field("gear", &ReflTrain::gear);
    t.Method("Couple", &ReflTrain::Couple);
    t.Method("Shift", &ReflTrain::Shift);
    // A call through a pointer to a virtual member picks the override of the actual object, as a
    // direct call would.
    t.Method("Wheels", &ReflTrain::Wheels);
    t.Method("Command", &ReflTrain::Command);
    // Only the method's name is recorded here. It can be read back as commandMethod on the type
    // record.
    t.CommandDispatcher("Command");
}

KV_REGISTER_COMPONENT(ReflVehicle) {
    t.Field("speed", &ReflVehicle::speed);
    t.Method("Honk", &ReflVehicle::Honk);
}

KV_REGISTER_COMPONENT(ReflAbstract) {}

// A component whose base is not registered names the inherited members itself.
class ReflLocoBase : public Component {
public:
    int axles = 2;
    void Sand() { ++axles; }
};
class ReflLoco : public ReflLocoBase {};
KV_REGISTER_COMPONENT(ReflLoco) {
    // In C++ this expression has the type of a pointer to a member of ReflLocoBase, not of
    // ReflLoco. Field and Method must accept that, or these two lines would not compile.
    t.Field("axles", &ReflLoco::axles);  // a member of the unregistered base
    t.Method("Sand", &ReflLoco::Sand);
}

// A static class: global game state that a fresh game must find as it was.
struct ReflScore {
    static int coins;
    static std::string player;
    static std::vector<int> unlocked;
    static int resets;  // no field declares it; an OnReset hook looks after it
    static int Add(int n) {
        coins += n;
        return coins;
    }
    static void Rename(std::string s) { player = std::move(s); }
};
// These definitions stand above the registration on purpose: static initialisers within one file
// run from top to bottom, so player and unlocked are filled before the registration below them
// runs.
int ReflScore::coins = 100;
std::string ReflScore::player = "guest";
std::vector<int> ReflScore::unlocked = {1};
int ReflScore::resets = 0;

KV_REGISTER_STATIC(ReflScore) {
    t.StaticField("coins", &ReflScore::coins);
    t.StaticField("player", &ReflScore::player);
    t.StaticField("unlocked", &ReflScore::unlocked);
    t.StaticMethod("Add", &ReflScore::Add);
    t.StaticMethod("Rename", &ReflScore::Rename);
    t.OnReset([] { ReflScore::resets = 0; });
}

// Each test gets a new fixture object and so an empty world. The statics of ReflScore are not part
// of it and outlive a test, so a test that changes them has to put them back.
struct ReflectionTest : ::testing::Test {
    World world;
    void SetUp() override { world.MakeCurrent(); }
};

TEST_F(ReflectionTest, TypesAreFoundByNameWithTheirBase) {
    const TypeInfo* train = TypeRegistry::Get().Find("ReflTrain");
    const TypeInfo* vehicle = TypeRegistry::Get().Find("ReflVehicle");
    ASSERT_NE(train, nullptr);
    ASSERT_NE(vehicle, nullptr);
    // The addresses are compared: looking up by name and by C++ type must lead to the same single
    // record.
    EXPECT_EQ(train, TypeOf<ReflTrain>());
    EXPECT_EQ(train->base(), vehicle);
    EXPECT_TRUE(train->IsA(*vehicle));
    EXPECT_FALSE(vehicle->IsA(*train));
    EXPECT_TRUE(train->isComponent);
    EXPECT_EQ(train->commandMethod, "Command");
    EXPECT_EQ(TypeRegistry::Get().Find("NoSuchType"), nullptr);
    ASSERT_NE(TypeRegistry::Get().FindEnum("ReflGear"), nullptr);
    EXPECT_STREQ(TypeRegistry::Get().FindEnum("ReflGear")->NameOf(1), "High");
    // A value that has no name in the list gives null, not an empty string.
    EXPECT_EQ(TypeRegistry::Get().FindEnum("ReflGear")->NameOf(7), nullptr);

    // Inherited fields and methods are found through the derived type.
    ASSERT_NE(train->FindField("speed"), nullptr);
    EXPECT_NE(train->FindMethod("Honk"), nullptr);
    // The search goes from a type up to its base and not down, so the base knows nothing of the
    // derived type's fields.
    EXPECT_EQ(vehicle->FindField("cars"), nullptr);
    EXPECT_EQ(train->FindField("coins"), nullptr);
}

TEST_F(ReflectionTest, ComponentsMadeFromTheirTypeAndFoundByBaseType) {
    GameObject* o = world.CreateObject("Train");
    Component* c = o->AddComponent(*TypeOf<ReflTrain>());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type(), TypeOf<ReflTrain>());
    EXPECT_NE(dynamic_cast<ReflTrain*>(c), nullptr);
    // The refused component leaves nothing on the object, and the lookups below still find the
    // first one.
    EXPECT_EQ(o->AddComponent(*TypeOf<ReflAbstract>()), nullptr) << "abstract: cannot be made";
    EXPECT_EQ(o->GetComponent(*TypeOf<ReflVehicle>()), c);
    EXPECT_EQ(world.FindComponentOfType(*TypeOf<ReflVehicle>()), c);

    // Added from code: the type record is there too, and the base still finds it.
    GameObject* p = world.CreateObject("Other");
    ReflTrain* fromCode = p->AddComponent<ReflTrain>();
    EXPECT_EQ(fromCode->type(), TypeOf<ReflTrain>());
    EXPECT_EQ(p->GetComponent(*TypeOf<ReflVehicle>()), fromCode);

    // Base fields are written through the derived type's record.
    const FieldInfo* speed = TypeOf<ReflTrain>()->FindField("speed");
    std::string error;
    ASSERT_TRUE(WriteField(*speed, c, Value(12.5), nullptr, &error)) << error;
    // 12.5 has an exact binary form, so the way from double to float and back loses nothing and
    // plain equality holds.
    EXPECT_EQ(static_cast<ReflTrain*>(c)->speed, 12.5f);
    EXPECT_EQ(ReadField(*speed, c), Value(12.5));
}

TEST_F(ReflectionTest, MembersOfAnUnregisteredBaseCanBeDeclared) {
    ReflLoco* loco = world.CreateObject("L")->AddComponent<ReflLoco>();
    const TypeInfo* type = TypeOf<ReflLoco>();
    std::string error;
    // The write takes axles from 2 to 6 and the call to Sand then makes it 7, so the field and the
    // method work on the same object.
    ASSERT_TRUE(WriteField(*type->FindField("axles"), loco, Value(6), nullptr, &error)) << error;
    EXPECT_EQ(loco->axles, 6);
    ASSERT_TRUE(type->FindMethod("Sand")->invoke(loco, {}, nullptr, &error)) << error;
    EXPECT_EQ(loco->axles, 7);
}

// All rows run in order on one train, so results build on each other. Cars start at 1, the two
// good Couple calls make them 3 and then 4, and Wheels then gives 8 * 4 = 32. Moving or adding a
// row changes the numbers after it.
TEST_F(ReflectionTest, MethodsDecodeTheirArgumentsOrSayWhichIsWrong) {
    ReflTrain* train = world.CreateObject("T")->AddComponent<ReflTrain>();
    const TypeInfo* type = TypeOf<ReflTrain>();
    struct Case {
        const char* method;
        std::vector<Value> args;
        bool ok;
        Value result;
        const char* error;
    };
    const Case cases[] = {
        {"Couple", {Value(2), Value("depot")}, true, Value(3), ""},
        {"Couple", {Value(1.0), Value("yard")}, true, Value(4), ""},
        {"Couple", {Value(1)}, false, Value(), "expects 2 argument(s), got 1"},
        {"Couple",
         {Value("x"), Value("y")},
         false,
         Value(),
         "argument 1: expected a number, got string"},
        {"Couple", {Value(1), Value(2)}, false, Value(), "argument 2: expected string, got int"},
        {"Shift", {Value("High")}, true, Value(), ""},
        {"Shift", {Value("Reverse")}, false, Value(), "argument 1: expected a value of ReflGear"},
        {"Wheels", {}, true, Value(32), ""},  // const, overridden: the derived one runs
        {"Wheels", {Value(1)}, false, Value(), "expects 0 argument(s), got 1"},
        {"Honk", {}, true, Value(), ""},  // declared on the base
    };
    for (const Case& c : cases) {
        const MethodInfo* m = type->FindMethod(c.method);
        ASSERT_NE(m, nullptr) << c.method;
        // The result starts with a marker, so a successful call to a void method must overwrite it
        // with an empty value and not leave it alone.
        Value result("untouched");
        std::string error;
        EXPECT_EQ(m->invoke(train, c.args, &result, &error), c.ok) << c.method << " " << error;
        if (c.ok) {
            EXPECT_EQ(result, c.result) << c.method;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos)
                << c.method << "\n  wanted: " << c.error << "\n  got:    " << error;
        }
    }
    // The row with (1, 2) has a good first argument and a bad second one. Cars still stay at 4, so
    // the arguments are all decoded before the method runs.
    EXPECT_EQ(train->cars, 4) << "failed calls change nothing";
    EXPECT_EQ(train->lastCall, "yard");
    EXPECT_EQ(train->gear, ReflGear::High);
    EXPECT_EQ(train->honks, 1);
    EXPECT_EQ(type->FindMethod("Couple")->arity, 2);

    // This call passes no arguments, so it suits only methods that take none. It reports an
    // unknown method or a handle that names nothing by returning false.
    EXPECT_TRUE(world.CallByName(train->id(), "Honk"));
    EXPECT_EQ(train->honks, 2);
    EXPECT_FALSE(world.CallByName(train->id(), "Couple")) << "needs arguments";
    EXPECT_FALSE(world.CallByName(train->id(), "Nothing"));
    EXPECT_FALSE(world.CallByName(HandleId{}, "Honk"));
}

TEST_F(ReflectionTest, StaticFieldsGoBackToTheirFirstValues) {
    const TypeInfo* score = TypeRegistry::Get().Find("ReflScore");
    ASSERT_NE(score, nullptr);
    EXPECT_FALSE(score->isComponent);
    // A static class has no instances, so its record carries no function to make one.
    EXPECT_FALSE(score->create);
    const FieldInfo* coins = score->FindStaticField("coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->isStatic);
    EXPECT_EQ(score->FindField("coins"), nullptr) << "instance and static fields are apart";

    std::string error;
    // A static field belongs to no object, so null stands where an instance would be passed. The
    // same goes for static methods below.
    ASSERT_TRUE(WriteField(*coins, nullptr, Value(5), nullptr, &error)) << error;
    EXPECT_EQ(ReflScore::coins, 5);
    const MethodInfo* add = score->FindMethod("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isStatic);
    Value result;
    ASSERT_TRUE(add->invoke(nullptr, {Value(10)}, &result, &error)) << error;
    // The 5 written through the record plus the 10 passed in: the field and the method share the
    // same C++ variable.
    EXPECT_EQ(result, Value(15));
    EXPECT_FALSE(score->FindMethod("Rename")->invoke(nullptr, {Value(1)}, nullptr, &error));
    EXPECT_EQ(error, "argument 1: expected string, got int");
    ASSERT_TRUE(score->FindMethod("Rename")->invoke(nullptr, {Value("Ana")}, nullptr, &error));
    // These two are changed straight from C++, so the reset cannot depend on changes having gone
    // through the registry.
    ReflScore::unlocked.push_back(7);
    ReflScore::resets = 3;

    // Coins stand at 15 and the player is Ana by now. The reset also leaves the statics clean for
    // whatever test runs next.
    TypeRegistry::Get().ResetStatics();
    EXPECT_EQ(ReflScore::coins, 100);
    EXPECT_EQ(ReflScore::player, "guest");
    EXPECT_EQ(ReflScore::unlocked, std::vector<int>{1});
    EXPECT_EQ(ReflScore::resets, 0) << "the OnReset hook ran";
    EXPECT_EQ(ReadField(*coins, nullptr), Value(100));
}

}  // namespace
}  // namespace kv
