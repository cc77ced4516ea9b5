// The physics components as scenes declare them: created by type name, fields
// set from JSON values, and nothing left dangling when worlds go away.

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "support/LogSearch.h"

namespace kvtest {
namespace {

using kv::Vec3;

// Builds physics components the way scene loading would, by type name and JSON fields through the
// reflection registry, and checks that they then run, refuse bad tracks and log as expected. Add
// finds the type, attaches the component and passes each JSON value to that field's codec, which
// writes into the component's memory. An unknown type gives nullptr, while an unknown field fails
// the test and is skipped. Add uses EXPECT because gtest's fatal assertions need a function
// returning void. The last test does without the fixture, since it has to control the order in
// which the worlds are destroyed.
class SceneDataTest : public PhysicsTest {
protected:
    kv::Component* Add(kv::GameObject* o, const char* type, const char* fieldsJson) {
        const kv::TypeInfo* info = kv::TypeRegistry::Get().Find(type);
        EXPECT_NE(info, nullptr) << type;
        if (!info) return nullptr;
        kv::Component* c = o->AddComponent(*info);
        std::string error;
        const kv::Value fields = kv::Value::ParseJson(fieldsJson, &error);
        EXPECT_TRUE(error.empty()) << error;
        for (const auto& [name, value] : fields.AsObject()) {
            const kv::FieldInfo* f = info->FindField(name);
            EXPECT_NE(f, nullptr) << type << "." << name;
            if (!f) continue;
            EXPECT_TRUE(f->codec->fromValue(f->address(c), value, nullptr, &error))
                << name << ": " << error;
        }
        return c;
    }
};

TEST_F(SceneDataTest, TrackAndTrainDeclaredAsSceneDataRunTogether) {
    kv::GameObject* line = world.CreateObject("Line");
    // The placed third piece must meet the arc's end: x is -80 * (1 - cos 20°) = -4.8246 and z is
    // 50 + 80 * sin 20° = 77.3616, at the arc's final heading of -20. Change the first two pieces
    // and these numbers have to follow.
    Add(line, "RailTrack", R"({"start":[0,0,0],"heading":0,"pieces":[
        {"kind":"straight","length":50},{"kind":"arc","radius":80,"angle":-20},
        {"kind":"straight","length":100,"at":[-4.8246,0,77.3616],"heading":-20}]})");
    kv::GameObject* train = world.CreateObject("Train");
    kv::GameObject* engine = world.CreateObject("Engine", train);
    engine->transform().localPosition = Vec3(0, 1, 10);
    Add(engine, "Rigidbody",
        R"({"mass":5000,"drag":0,"maxAngularVelocity":50,"constraints":"FreezePositionY"})");
    Add(engine, "RailWheel", R"({"radius":0.45,"height":1})");
    Add(engine, "BoxCollider", R"({"center":[0,0.5,0],"size":[2.5,3,8],"isTrigger":false})");
    auto* body = engine->GetComponent<kv::Rigidbody>();
    EXPECT_EQ(body->constraints, kv::RigidbodyConstraints::FreezePositionY);
    for (int i = 0; i < 800; ++i) {
        body->AddRelativeTorque(Vec3(4000, 0, 0));
        Step();
    }
    EXPECT_TRUE(body->IsOnRail());
    // The arc ends at x -4.82, so anything beyond -5 lies on the last straight.
    EXPECT_LT(engine->transform().position().x,
              -5.f);  // round the left-hand arc onto the last straight
    EXPECT_GT(engine->transform().position().z, 80.f);
    // Height 1 above a level track at y 0. The frozen y does not hold the engine back, unlike
    // FreezeAll on a train.
    EXPECT_NEAR(engine->transform().position().y, 1, 1e-3f);
    // The registered methods reach the same calls.
    const kv::MethodInfo* torque =
        kv::TypeRegistry::Get().Find("Rigidbody")->FindMethod("AddRelativeTorque");
    ASSERT_NE(torque, nullptr);
    std::string error;
    EXPECT_TRUE(torque->invoke(body, {kv::Value(kv::Value::Array{1.0, 0.0, 0.0})}, nullptr, &error))
        << error;
}

// Piece 0 ends at z 50 and piece 1 starts at 52 with the same heading, so the 2 m gap is the one
// error expected.
TEST_F(SceneDataTest, PiecesThatDoNotJoinAreRefusedByTheComponentToo) {
    kv::GameObject* line = world.CreateObject("Line");
    auto* track = static_cast<kv::RailTrack*>(Add(line, "RailTrack", R"({"pieces":[
        {"kind":"straight","length":50},{"kind":"straight","length":10,"at":[0,0,52],"heading":0}]})"));
    std::vector<std::string> errors;
    EXPECT_FALSE(track->Rebuild(&errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("piece 1 (straight): starts 2.00 m away"), std::string::npos)
        << errors[0];
    EXPECT_FALSE(track->IsBuilt());
}

// The only rail is 100 m to the side. Five steps with the wheel still searching must add one line,
// not five.
TEST_F(SceneDataTest, AWheelWithNoRailNearSaysSoOnce) {
    Track("Far", R"([{"kind":"straight","length":50}])", Vec3(100, 0, 0));
    const std::size_t before = kv::Log::TotalLines();
    Train t = MakeTrain("T", Vec3(0), 1);
    Step(5);
    EXPECT_EQ(kv::testing::LogCountSince(before, "no open rail within snapDistance"), 1);
    EXPECT_FALSE(t.wheels[0]->IsOnRail());
}

TEST(PhysicsLifetimeTest, APhysicsWorldThatGoesFirstLeavesNoDanglingComponents) {
    kv::World world;
    world.MakeCurrent();
    {
        // The inner block destroys the physics world while the components still live in the outer
        // one. They are destroyed later, by Clear, and must not reach back into it.
        kv::PhysicsWorld physics;
        kv::Physics::SetCurrent(&physics);
        kv::GameObject* o = world.CreateObject("Box");
        o->AddComponent<kv::Rigidbody>();
        o->AddComponent<kv::BoxCollider>();
        o->AddComponent<kv::RailWheel>();
        world.CreateObject("Track")->AddComponent<kv::RailTrack>();
        physics.Step(0.02);
    }
    // The façade fell back to its own world, and switching off touches nothing freed.
    EXPECT_EQ(kv::Physics::Current().BodyCount(), 0u);
    world.Clear();
}

}  // namespace
}  // namespace kvtest
