// Trigger and collision events: when they come, to whom, and what switching
// colliders and objects off and on does to them.

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace kvtest {
namespace {

using kv::Vec3;

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, TriggerEntryAndExitReachBothObjectsAfterTheStep) {
    kv::GameObject* zone = Box("Zone", Vec3(5, 0, 0), Vec3(2), true);
    kv::GameObject* train = Mover("Train", Vec3(0, 0, 0));
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    auto* trainLog = train->AddComponent<ContactRecorder>();
    Step();
    EXPECT_TRUE(trainLog->log.empty());

    // Into the volume: nothing is delivered inside Step, all of it in DeliverEvents.
    train->transform().localPosition = Vec3(4.8f, 0, 0);
    world.RunPendingStarts();
    physics.Step(0.02);
    EXPECT_TRUE(trainLog->log.empty());
    physics.DeliverEvents();
    EXPECT_EQ(trainLog->log, std::vector<std::string>{"enter Zone"});
    EXPECT_EQ(zoneLog->log, std::vector<std::string>{"enter Train"});

    Step(5);  // staying inside says nothing more
    EXPECT_EQ(trainLog->log.size(), 1u);

    train->transform().localPosition = Vec3(10, 0, 0);
    Step();
    EXPECT_EQ(trainLog->log, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter Train", "exit Train"}));
}

// Each case switches something off while the train sits in the zone, steps,
// switches it on again and steps: never an exit, always a fresh entry.
struct SwitchCase {
    const char* name;
    void (*off)(kv::GameObject* zone, kv::GameObject* train);
    void (*on)(kv::GameObject* zone, kv::GameObject* train);
};

const SwitchCase kSwitchCases[] = {
    {"zone collider",
     [](kv::GameObject* z, kv::GameObject*) {
         z->GetComponent<kv::BoxCollider>()->setEnabled(false);
     },
     [](kv::GameObject* z, kv::GameObject*) {
         z->GetComponent<kv::BoxCollider>()->setEnabled(true);
     }},
    {"train collider",
     [](kv::GameObject*, kv::GameObject* t) {
         t->GetComponent<kv::BoxCollider>()->setEnabled(false);
     },
     [](kv::GameObject*, kv::GameObject* t) {
         t->GetComponent<kv::BoxCollider>()->setEnabled(true);
     }},
    {"zone object", [](kv::GameObject* z, kv::GameObject*) { z->SetActive(false); },
     [](kv::GameObject* z, kv::GameObject*) { z->SetActive(true); }},
    {"train object", [](kv::GameObject*, kv::GameObject* t) { t->SetActive(false); },
     [](kv::GameObject*, kv::GameObject* t) { t->SetActive(true); }},
};

TEST_F(ContactTest, SwitchingOffDropsContactsSilentlyAndOnAgainGivesAFreshEntry) {
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.name);
        world.Clear();
        kv::GameObject* zone = Box("Zone", Vec3(0), Vec3(4), true);
        kv::GameObject* train = Mover("Train", Vec3(0.5f, 0, 0));
        auto* log = zone->AddComponent<ContactRecorder>();
        Step();
        ASSERT_EQ(log->log, std::vector<std::string>{"enter Train"});
        c.off(zone, train);
        Step(3);
        EXPECT_EQ(log->log, std::vector<std::string>{"enter Train"});
        EXPECT_EQ(physics.ContactCount(), 0u);
        c.on(zone, train);
        Step();
        EXPECT_EQ(log->log, (std::vector<std::string>{"enter Train", "enter Train"}));
    }
}

TEST_F(ContactTest, SolidCollisionCarriesContactPointsTagAndNormal) {
    kv::GameObject* rock = Box("Rock", Vec3(0, 0, 10), Vec3(2));
    rock->setTag("Obstacle");
    kv::GameObject* engine = Mover("Engine", Vec3(0, 0, 0), Vec3(1, 1, 2));
    auto* log = engine->AddComponent<ContactRecorder>();
    Step();
    engine->transform().localPosition = Vec3(0, 0, 8.5f);  // front face 0.5 into the rock
    Step();
    ASSERT_EQ(log->hits.size(), 1u);
    const kv::CollisionEvent& hit = log->hits[0];
    EXPECT_EQ(hit.otherTag, "Obstacle");
    EXPECT_EQ(hit.other.get(), rock);
    ASSERT_FALSE(hit.contactPoints.empty());
    for (const Vec3& p : hit.contactPoints) {
        EXPECT_GE(p.z, 9.f - 1e-3f);  // inside both boxes
        EXPECT_LE(p.z, 9.5f + 1e-3f);
    }
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);  // from the rock towards the engine
    Step(3);  // a collision is reported when it begins, not while it lasts
    EXPECT_EQ(log->hits.size(), 1u);
}

TEST_F(ContactTest, StaticCollidersNeverReportEachOther) {
    auto* a = Box("A", Vec3(0), Vec3(2), true)->AddComponent<ContactRecorder>();
    Box("B", Vec3(0.5f, 0, 0), Vec3(2));
    Step(2);
    EXPECT_TRUE(a->log.empty());
}

TEST_F(ContactTest, RotatedBoxesThatOnlyShareBoundsDoNotTouch) {
    // A long thin box turned 45 degrees: its bounds cover the corner box, the box does not.
    kv::GameObject* beam = Box("Beam", Vec3(0), Vec3(10, 1, 0.2f), true);
    beam->transform().setLocalEulerAngles(Vec3(0, 45, 0));
    kv::GameObject* probe = Mover("Probe", Vec3(3, 0, 3), Vec3(0.5f));
    auto* log = probe->AddComponent<ContactRecorder>();
    Step();
    EXPECT_TRUE(log->log.empty());
    probe->transform().localPosition = Vec3(3, 0, -3);  // on the beam's line
    Step();
    EXPECT_EQ(log->log, std::vector<std::string>{"enter Beam"});
}

TEST_F(ContactTest, StaticColliderIsReadWhenSwitchedOnOrToldItMoved) {
    kv::GameObject* group = world.CreateObject("Pattern");
    kv::GameObject* zone = Box("Zone", Vec3(0), Vec3(2), true, group);
    kv::GameObject* train = Mover("Train", Vec3(100, 0, 0));
    auto* log = train->AddComponent<ContactRecorder>();
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    Step();
    zone->transform().localPosition = Vec3(100, 0, 0);
    zone->GetComponent<kv::BoxCollider>()->SyncTransform();
    Step();
    EXPECT_EQ(log->log, std::vector<std::string>{"enter Zone"});
    // Moving the pattern under it, then syncing everything: still inside, no fresh entry.
    zone->transform().localPosition = Vec3(0);
    group->transform().localPosition = Vec3(100, 0, 0);
    physics.SyncTransforms();
    Step();
    EXPECT_EQ(log->log, std::vector<std::string>{"enter Zone"});
    group->transform().localPosition = Vec3(300, 0, 0);
    physics.SyncTransforms();
    Step();
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    // Switched off, moved and on again: read afresh.
    zone->SetActive(false);
    group->transform().localPosition = Vec3(100, 0, 0);
    zone->SetActive(true);
    Step();
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter Train", "exit Train", "enter Train"}));
}

TEST_F(ContactTest, CallbackThatSwitchesTheOtherColliderOffEndsThatContactQuietly) {
    kv::GameObject* stop = Box("Stop", Vec3(0), Vec3(4), true);
    kv::GameObject* engine = Mover("Engine", Vec3(20, 0, 0));
    auto* engineLog = engine->AddComponent<ContactRecorder>();
    auto* stopLog = stop->AddComponent<ContactRecorder>();
    // Whichever side hears first switches the stop volume off (as a station stop does).
    auto switchOff = [stop](const std::string&) {
        stop->GetComponent<kv::BoxCollider>()->setEnabled(false);
    };
    engineLog->onEvent = switchOff;
    stopLog->onEvent = switchOff;
    Step();
    engine->transform().localPosition = Vec3(0);
    Step();
    EXPECT_EQ(engineLog->log.size() + stopLog->log.size(), 1u);  // the other side never hears
    engine->transform().localPosition = Vec3(20, 0, 0);
    Step(2);
    EXPECT_EQ(engineLog->log.size() + stopLog->log.size(), 1u);  // and no exit later
}

TEST_F(ContactTest, DestroyingAnObjectInsideACallbackIsSafe) {
    kv::GameObject* pickup = Box("Pickup", Vec3(0), Vec3(1), true);
    kv::GameObject* train = Mover("Train", Vec3(0));
    auto* log = train->AddComponent<ContactRecorder>();
    log->onEvent = [this, pickup](const std::string&) { world.Destroy(pickup); };
    Step(3);
    EXPECT_EQ(log->log, std::vector<std::string>{"enter Pickup"});
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(ContactTest, ColliderOutlivesItsBodyAndStandsWhereItWas) {
    kv::GameObject* cart = Mover("Cart", Vec3(0));
    kv::GameObject* zone = Box("Zone", Vec3(10, 0, 0), Vec3(2), true);
    auto* log = zone->AddComponent<ContactRecorder>();
    Step();
    world.Destroy(cart->GetComponent<kv::Rigidbody>());
    Step();
    cart->GetComponent<kv::BoxCollider>()->SyncTransform();  // no body to ask any more
    cart->transform().localPosition = Vec3(10, 0, 0);
    Step();
    EXPECT_TRUE(log->log.empty());  // a static collider: moved only when told
    cart->GetComponent<kv::BoxCollider>()->SyncTransform();
    Step();
    EXPECT_TRUE(log->log.empty());  // two static colliders never report each other
    kv::RaycastHit hit;
    ASSERT_TRUE(kv::Physics::Raycast(Vec3(10, 5, 0), Vec3(0, -1, 0), &hit));
    EXPECT_EQ(hit.object.get(), cart);
}

}  // namespace
}  // namespace kvtest
