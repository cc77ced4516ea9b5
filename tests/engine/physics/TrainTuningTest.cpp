// The reference train of docs/physics.md, driven the way the game drives it
// (smoothed wheel torque each frame, a speed cap, brake drag building up on
// the wheels), must reach its top speed and stop again in a believable time
// and distance. If a physics constant changes, this says whether the game
// still feels right.

#include <algorithm>

#include "PhysicsFixture.h"

namespace kvtest {
namespace {

using kv::Vec3;

// The train: a 9 t engine body carried on four driven wheel bodies of 250 kg,
// radius 0.4 m, spin capped at 50 rad/s; torque scale 6000, speed cap 80.
constexpr float kEngineMass = 9000;
constexpr float kWheelMass = 250;
constexpr float kWheelRadius = 0.4f;
constexpr float kTorqueScale = 6000;
constexpr int kSpeedCap = 80;
constexpr float kDt = 0.02f;

int SpeedUnits(const kv::Rigidbody* wheel) {
    const Vec3 v = wheel->velocity();
    return static_cast<int>(glm::dot(v, v)) / 5;
}

class TrainTuningTest : public PhysicsTest {
protected:
    void SetUp() override {
        Track("Line", R"([{"kind":"straight","length":6000}])");
        kv::GameObject* root = world.CreateObject("Train");
        auto add = [&](const std::string& name, float z, float mass, float radius) {
            kv::GameObject* o = world.CreateObject(name, root);
            o->transform().localPosition = Vec3(0, 0, z);
            auto* b = o->AddComponent<kv::Rigidbody>();
            b->mass = mass;
            b->maxAngularVelocity = 50;
            o->AddComponent<kv::RailWheel>()->radius = radius;
            return b;
        };
        add("Engine", 100, kEngineMass, 0);
        for (int i = 0; i < 4; ++i)
            wheels.push_back(
                add("Wheel_" + std::to_string(i), 103 - 2.f * i, kWheelMass, kWheelRadius));
    }

    // One frame of the game's forward drive at the given throttle.
    void Drive(float throttle) {
        const int units = SpeedUnits(wheels[0]);
        const float cap = std::clamp(kSpeedCap * throttle, 0.f, float(kSpeedCap));
        for (kv::Rigidbody* w : wheels) {
            const float rate = units > 40 ? 0.0001f : (units < 5 ? 0.009f : 0.001f);
            move += (throttle * kTorqueScale - move) * std::clamp(rate * kDt, 0.f, 1.f);
            if (move <= 0) move = 0.1f;
            if (units < cap) w->AddRelativeTorque(Vec3(move, 0, 0));
            w->drag = 0;
        }
        Step();
    }

    void Brake() {
        for (kv::Rigidbody* w : wheels) {
            w->drag += (3 - w->drag) * kDt * 0.5f;
            w->AddRelativeTorque(Vec3(-5, 0, 0));
        }
        Step();
    }

    std::vector<kv::Rigidbody*> wheels;
    float move = 0;
};

TEST_F(TrainTuningTest, FullThrottleReachesTopSpeedInTenToThirtySecondsAndBrakesInAFewDozenMetres) {
    int top = 0;
    float reachedAt = -1;
    for (int i = 0; i < 60 / kDt; ++i) {
        Drive(1);
        const int units = SpeedUnits(wheels[0]);
        if (units > top) {
            top = units;
            reachedAt = (i + 1) * kDt;
        }
    }
    EXPECT_GE(top, 60);
    EXPECT_LE(top, 90);
    EXPECT_GE(reachedAt, 10.f);
    EXPECT_LE(reachedAt, 30.f);

    // Brake from top speed until a station stop would be accepted (|v| <= 1).
    const float from = wheels[0]->transform().position().z;
    float seconds = 0;
    while (glm::length(wheels[0]->velocity()) > 1 && seconds < 60) {
        Brake();
        seconds += kDt;
    }
    const float distance = wheels[0]->transform().position().z - from;
    EXPECT_GE(distance, 40.f);
    EXPECT_LE(distance, 150.f);
    EXPECT_LE(seconds, 15.f);
    RecordProperty("top_speed_units", top);
    RecordProperty("seconds_to_top", std::to_string(reachedAt));
    RecordProperty("braking_metres", std::to_string(distance));
}

TEST_F(TrainTuningTest, ThrottleZeroNeverMovesTheTrainAndHalfThrottleHoldsHalfTheCap) {
    for (int i = 0; i < 500; ++i) Drive(0);
    EXPECT_EQ(wheels[0]->railSpeed(), 0.f);
    for (int i = 0; i < 60 / kDt; ++i) Drive(0.5f);
    const int units = SpeedUnits(wheels[0]);
    EXPECT_GE(units, 38);
    EXPECT_LE(units, 42);
}

}  // namespace
}  // namespace kvtest
