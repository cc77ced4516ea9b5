// A crash on a real line: the wreck throws each car off the rails with its
// own push and spin, the same way every time, and a continue puts the train
// back on the rails where it stood.

#include <gtest/gtest.h>

#include <cmath>

#include "DriveFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/train/TrainWreck.h"

namespace kovalane::testing {
namespace {

// An engine and two coaches as the train prefabs build them (carried bodies
// with a box each) and two hidden driven wheels, on a long straight.
struct WreckLine {
    EngineHarness h;
    kv::GameObject* root = nullptr;
    std::vector<kv::Rigidbody*> cars;
    std::vector<kv::Rigidbody*> wheels;

    WreckLine() {
        MakeStraightLine(h, 3000);
        root = h.Make("Player-0");
        root->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            kv::GameObject* o = h.Make(i == 0 ? "Engine" : "Coach_" + std::to_string(i), root);
            o->transform().localPosition = kv::Vec3(0, 0, 600 - 23.f * float(i));
            auto* body = o->AddComponent<kv::Rigidbody>();
            body->mass = 25000;
            o->AddComponent<kv::RailWheel>()->radius = 0;
            auto* box = o->AddComponent<kv::BoxCollider>();
            box->center = kv::Vec3(0, 2.3f, 0);
            box->size = kv::Vec3(2.9f, 2.6f, 22);
            cars.push_back(body);
        }
        for (int i = 0; i < 2; ++i) {
            kv::GameObject* o = h.Make("WheelBody_" + std::to_string(i), root);
            o->transform().localPosition = kv::Vec3(0, 0.44f, 607 - 3.f * float(i));
            auto* body = o->AddComponent<kv::Rigidbody>();
            body->mass = 400;
            auto* wheel = o->AddComponent<kv::RailWheel>();
            wheel->radius = 0.44f;
            wheel->height = 0.44f;
            wheels.push_back(body);
        }
        root->SetActive(true);
        h.Frames(2);  // on the rails
        SetSpeed(18);
        h.Frames(1);
    }
    // A rail body's velocity sets its train's speed by the body's share of the mass.
    void SetSpeed(float metresPerSecond) {
        float mass = 0;
        for (const auto* list : {&cars, &wheels})
            for (const kv::Rigidbody* b : *list) mass += b->mass;
        cars.front()->setVelocity(kv::Vec3(0, 0, metresPerSecond * mass / cars.front()->mass));
    }
    TrainWreck* Crash() {
        const kv::Vec3 nose = cars.front()->transform().position() + kv::Vec3(0.6f, 1.5f, 11);
        return TrainWreck::Wreck(*root, nose);
    }
    bool AllOnRails() const {
        for (const auto* list : {&cars, &wheels})
            for (const kv::Rigidbody* b : *list)
                if (!b->IsOnRail()) return false;
        return true;
    }
};

TEST(TrainWreck, EveryCarLeavesTheRailsThrownToAlternateSidesWithSpin) {
    WreckLine l;
    ASSERT_TRUE(l.AllOnRails());
    TrainWreck* wreck = l.Crash();
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->carCount(), 3u) << "the hidden wheels are not cars";
    EXPECT_EQ(wreck->car(0), l.cars[0]) << "the engine, nearest the hit, leads";
    EXPECT_EQ(TrainWreck::Wreck(*l.root, kv::Vec3(0)), wreck) << "one wreck per crash";
    l.h.Frames(3);
    ASSERT_TRUE(wreck->thrown());
    float lastAlong = -1e9f, lastSide = 0;
    for (std::size_t i = 0; i < l.cars.size(); ++i) {
        SCOPED_TRACE(i);
        const kv::Rigidbody* car = wreck->car(i);
        EXPECT_FALSE(car->IsOnRail());
        EXPECT_EQ(car->constraints, kv::RigidbodyConstraints::None);
        const kv::Vec3 v = car->velocity();
        EXPECT_GT(v.y, 0.5f) << "thrown up";
        EXPECT_GT(glm::length(car->angularVelocity()), 1.f) << "and spinning";
        EXPECT_GT(v.z, lastAlong) << "each coach keeps more of its speed than the one ahead";
        EXPECT_LT(v.z, 18.f) << "but all lose some to the hit";
        EXPECT_GT(std::abs(v.x), 0.5f);
        if (i > 0) {
            EXPECT_LT(v.x * lastSide, 0) << "swung out the other way: the fold";
        }
        lastAlong = v.z;
        lastSide = v.x;
    }
    // Hit right of the nose: the engine swings away to the left.
    EXPECT_LT(wreck->car(0)->velocity().x, 0);
    // Dust, sparks and debris in the air round the hit.
    for (const char* name : {"WreckDust", "WreckSparks", "WreckDebris"}) {
        kv::GameObject* o = l.h.world().FindByName(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_FALSE(o->GetComponent<kv::ParticleEmitter>()->particles().empty()) << name;
    }
    // They tumble: each rolls well over in the air (the car's weight sits at
    // its floor, so a landed car rocks back onto its wheels), and they come to
    // rest folded across the line, off it and turned.
    std::vector<float> mostRoll(l.cars.size(), 0.f);
    for (int f = 0; f < 150; ++f) {
        l.h.Frames(1);
        for (std::size_t i = 0; i < l.cars.size(); ++i)
            mostRoll[i] =
                std::max(mostRoll[i],
                         std::acos(std::clamp(
                             glm::dot(l.cars[i]->transform().up(), kv::Vec3(0, 1, 0)), -1.f, 1.f)));
    }
    int off = 0, turned = 0;
    for (std::size_t i = 0; i < l.cars.size(); ++i) {
        const kv::Transform& t = l.cars[i]->transform();
        EXPECT_GT(glm::degrees(mostRoll[i]), 50.f) << i;
        if (std::abs(t.position().x) > 1) ++off;
        if (std::abs(t.forward().x) > 0.05f) ++turned;
    }
    EXPECT_GE(off, 1) << "off the line";
    EXPECT_GE(turned, 2) << "turned across it";
}

TEST(TrainWreck, TheSameCrashTumblesTheSameWay) {
    auto wreckAfter = [] {
        WreckLine l;
        l.Crash();
        l.h.Seconds(2.5);
        std::vector<kv::Vec3> where;
        for (const kv::Rigidbody* car : l.cars) {
            where.push_back(car->transform().position());
            where.push_back(car->transform().up());
        }
        kv::GameObject* debris = l.h.world().FindByName("WreckDebris");
        for (const kv::Particle& p : debris->GetComponent<kv::ParticleEmitter>()->particles())
            where.push_back(p.position);
        return where;
    };
    const std::vector<kv::Vec3> first = wreckAfter();
    EXPECT_EQ(first, wreckAfter());
}

TEST(TrainWreck, TheContinuePutsTheTrainBackOnTheRailsWhereItStood) {
    WreckLine l;
    std::vector<kv::Vec3> stood;
    for (const kv::Rigidbody* car : l.cars) stood.push_back(car->transform().position());
    TrainWreck* wreck = l.Crash();
    l.h.Seconds(2);
    ASSERT_FALSE(l.AllOnRails());
    wreck->Restore();
    l.h.Frames(2);
    EXPECT_TRUE(l.AllOnRails());
    EXPECT_EQ(TrainWreck::Of(*l.root), nullptr);
    for (std::size_t i = 0; i < l.cars.size(); ++i) {
        const kv::Transform& t = l.cars[i]->transform();
        EXPECT_LT(glm::length(t.position() - stood[i]), 0.05f) << i;
        EXPECT_GT(glm::dot(t.up(), kv::Vec3(0, 1, 0)), 0.999f) << i;
        EXPECT_LT(glm::length(l.cars[i]->velocity()), 1e-3f) << i;
    }
    for (const char* name : {"WreckDust", "WreckSparks", "WreckDebris", "WreckTrail"})
        EXPECT_EQ(l.h.world().FindByName(name), nullptr) << name;
    // And the train drives on from there as any train does.
    l.SetSpeed(-3);
    l.h.Frames(30);
    EXPECT_TRUE(l.AllOnRails());
    EXPECT_LT(l.cars.front()->transform().position().z, stood.front().z - 0.5f);
    // A second crash after the continue is a new wreck.
    EXPECT_NE(l.Crash(), nullptr);
}

// Asked back on the rails before the derailment took effect, a body simply
// stays on: a crash and a continue in the same step leave a train running.
TEST(TrainWreck, ARerailBeforeTheDerailTookEffectKeepsTheBodyOn) {
    WreckLine l;
    for (kv::Rigidbody* car : l.cars) car->GetComponent<kv::RailWheel>()->Derail();
    for (kv::Rigidbody* car : l.cars) car->GetComponent<kv::RailWheel>()->Rerail();
    l.h.Frames(2);
    EXPECT_TRUE(l.AllOnRails());
}

}  // namespace
}  // namespace kovalane::testing
