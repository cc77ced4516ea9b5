/*
 * Gives physics tests a ready scene: PhysicsTest holds the world and the physics world, its
 * builders fill them, and Step moves both on together. A test usually builds objects, adds a
 * ContactRecorder, changes a transform, calls Step and reads the recorder's log. The builders
 * return plain pointers to objects that belong to the world, so they are good only until the
 * object is destroyed or the world is cleared.
 */
#pragma once
// A world and a physics world driven the way the engine drives them, plus
// helpers to put boxes, bodies and tracks into a scene and a component that
// records every contact callback it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kvtest {

class ContactRecorder : public kv::Component {
public:
    std::vector<std::string> log;  // "enter Other", "exit Other", "hit Other"
    std::vector<kv::CollisionEvent> hits;
    // Optional; runs inside the contact callback, which lets a test destroy objects or switch
    // colliders off in the middle of delivery.
    std::function<void(const std::string&)> onEvent;

    void OnTriggerEnter(const kv::TriggerEvent& e) override { Note("enter ", e.other.get()); }
    void OnTriggerExit(const kv::TriggerEvent& e) override { Note("exit ", e.other.get()); }
    void OnCollision(const kv::CollisionEvent& e) override {
        // Stored before Note, so that onEvent already finds this hit in the list.
        hits.push_back(e);
        Note("hit ", e.other.get());
    }

private:
    // Writes the line before calling onEvent, so the record is complete whatever the callback does
    // to the scene. An object that is already gone is logged as "?".
    void Note(const char* what, kv::GameObject* other) {
        const std::string line = what + (other ? other->name() : std::string("?"));
        log.push_back(line);
        if (onEvent) onEvent(line);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        world.MakeCurrent();
        kv::Physics::SetCurrent(&physics);
    }
    // The world is emptied while the physics world is still current, so components being torn down
    // can still reach it.
    ~PhysicsTest() override {
        world.Clear();
        kv::Physics::SetCurrent(nullptr);
    }

    /// One fixed step as the engine runs it.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // The order matters: new components are started before they are stepped, and Step only
            // gathers contacts, so callbacks come from DeliverEvents once the step is over.
            world.RunPendingStarts();
            world.FixedStepAll();
            physics.Step(0.02);
            physics.DeliverEvents();
            world.EndFrame();
        }
    }

    // Has no Rigidbody, so the collider is static: after a step, moving its transform goes
    // unnoticed until SyncTransform is called or it is switched off and on. The position is local
    // to the parent.
    kv::GameObject* Box(const std::string& name, kv::Vec3 position, kv::Vec3 size = kv::Vec3(1),
                        bool trigger = false, kv::GameObject* parent = nullptr) {
        kv::GameObject* o = world.CreateObject(name, parent);
        o->transform().localPosition = position;
        auto* c = o->AddComponent<kv::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }

    /// A box that scripts move through its transform (a kinematic body).
    kv::GameObject* Mover(const std::string& name, kv::Vec3 position, kv::Vec3 size = kv::Vec3(1)) {
        kv::GameObject* o = world.CreateObject(name);
        o->transform().localPosition = position;
        o->AddComponent<kv::Rigidbody>()->isKinematic = true;
        o->AddComponent<kv::BoxCollider>()->size = size;
        return o;
    }

    kv::RailTrack* Track(const std::string& name, const std::string& json,
                         kv::Vec3 position = kv::Vec3(0), bool withCollider = false,
                         kv::GameObject* parent = nullptr) {
        kv::GameObject* o = world.CreateObject(name, parent);
        o->transform().localPosition = position;
        auto* t = o->AddComponent<kv::RailTrack>();
        std::string error;
        std::vector<std::string> errors;
        const kv::Value v = kv::Value::ParseJson(json, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_TRUE(t->SetLayout(v, &errors)) << (errors.empty() ? "" : errors.front());
        // DeterminismTest works its points by enabling and disabling a box like this one on each
        // track.
        if (withCollider) {
            auto* c = o->AddComponent<kv::BoxCollider>();
            c->isTrigger = true;
            c->size = kv::Vec3(0.1f);
        }
        return t;
    }

    // Bodies and wheels run in parallel: index i in both belongs to the same object, and 0 is the
    // front.
    struct Train {
        kv::GameObject* root = nullptr;
        std::vector<kv::Rigidbody*> bodies;
        std::vector<kv::RailWheel*> wheels;
    };

    /// A train of `count` bodies `spacing` apart along -z from `front`; every
    /// body rolls on wheels of `radius` (0: carried).
    Train MakeTrain(const std::string& name, kv::Vec3 front, int count, float spacing = 5,
                    float radius = 0.4f, float mass = 1000, kv::Vec3 back = kv::Vec3(0, 0, -1)) {
        Train t;
        t.root = world.CreateObject(name);
        for (int i = 0; i < count; ++i) {
            kv::GameObject* o = world.CreateObject(name + "_" + std::to_string(i), t.root);
            // With the front at z = 20 and the default spacing and direction, the bodies stand at
            // z = 20, 15 and 10. A direction that is not of unit length would stretch the spacing.
            o->transform().localPosition = front + back * (spacing * i);
            // Each body faces away from the rest of the train, which is +z by default.
            o->transform().localRotation = kv::LookRotation(-back);
            auto* b = o->AddComponent<kv::Rigidbody>();
            b->mass = mass;
            b->maxAngularVelocity = 50;
            auto* w = o->AddComponent<kv::RailWheel>();
            w->radius = radius;
            auto* c = o->AddComponent<kv::BoxCollider>();
            c->size = kv::Vec3(2, 2, 3);
            t.bodies.push_back(b);
            t.wheels.push_back(w);
        }
        return t;
    }

    // Members are destroyed in reverse order, physics before world, which is why the destructor
    // clears the world first.
    kv::World world;
    kv::PhysicsWorld physics;
};

}  // namespace kvtest
