// A scripted run of several trains round a network with junctions, points
// thrown under them, braking, a derailment into a dead-end siding and a
// re-railing, for 10,000 steps: the same state every time, in every build.

#include <cmath>

#include "PhysicsFixture.h"

namespace kvtest {
namespace {

using kv::Vec3;

// Update when a deliberate change to the physics alters the run; never to
// make a surprise go away.
constexpr std::uint64_t kExpectedHash = 0x3b3e633281d118deULL;

class ZoneCounter : public kv::Component {
public:
    int entries = 0, exits = 0;
    void OnTriggerEnter(const kv::TriggerEvent&) override { ++entries; }
    void OnTriggerExit(const kv::TriggerEvent&) override { ++exits; }
};

std::uint64_t RunScript() {
    kv::World world;
    world.MakeCurrent();
    kv::PhysicsWorld physics;
    kv::Physics::SetCurrent(&physics);

    auto track = [&](const char* name, const char* json, bool switchable) {
        kv::GameObject* o = world.CreateObject(name);
        auto* t = o->AddComponent<kv::RailTrack>();
        std::string error;
        std::vector<std::string> errors;
        EXPECT_TRUE(t->SetLayout(kv::Value::ParseJson(json, &error), &errors));
        if (switchable) {
            auto* c = o->AddComponent<kv::BoxCollider>();
            c->isTrigger = true;
            c->size = Vec3(0.1f);
        }
        return o;
    };
    // An oval in two tracks meeting at the origin, and a siding off the start of the first.
    kv::GameObject* main = track("Main", R"([{"kind":"straight","length":200}])", true);
    track("Loop", R"({"start":[0,0,200],"pieces":[{"kind":"arc","radius":50,"angle":180},
        {"kind":"straight","length":100,"grade":0.02},{"kind":"straight","length":100,"grade":-0.02},
        {"kind":"arc","radius":50,"angle":180}]})",
          false);
    kv::GameObject* siding = track(
        "Siding", R"([{"kind":"scurve","length":40,"offset":-4},{"kind":"straight","length":30}])",
        true);
    siding->GetComponent<kv::BoxCollider>()->setEnabled(false);

    kv::GameObject* zone = world.CreateObject("Zone");
    zone->transform().localPosition = Vec3(0, 1, 100);
    auto* zc = zone->AddComponent<kv::BoxCollider>();
    zc->isTrigger = true;
    zc->size = Vec3(6, 4, 20);
    auto* counter = zone->AddComponent<ZoneCounter>();

    struct T {
        std::vector<kv::Rigidbody*> bodies;
        std::vector<kv::RailWheel*> wheels;
    };
    std::vector<T> trains(3);
    const float starts[3] = {20, 120, 180};
    for (int k = 0; k < 3; ++k) {
        kv::GameObject* root = world.CreateObject("Train" + std::to_string(k));
        for (int i = 0; i < 4; ++i) {
            kv::GameObject* o = world.CreateObject("Body" + std::to_string(i), root);
            o->transform().localPosition = Vec3(0, 0, starts[k] - 6.f * i);
            auto* b = o->AddComponent<kv::Rigidbody>();
            b->mass = i == 0 ? 4000.f : 800.f + 100.f * k;
            b->maxAngularVelocity = 50;
            auto* w = o->AddComponent<kv::RailWheel>();
            w->radius = i == 0 ? 0 : 0.4f;
            w->height = 1;
            o->AddComponent<kv::BoxCollider>()->size = Vec3(2, 2, 5);
            trains[k].bodies.push_back(b);
            trains[k].wheels.push_back(w);
        }
    }

    int derailed = 0;
    for (int step = 0; step < 10000; ++step) {
        for (int k = 0; k < 3; ++k) {
            const float phase = std::sin(step * 0.003f + k);
            const bool braking = phase < -0.7f;
            for (std::size_t i = 1; i < trains[k].bodies.size(); ++i) {
                kv::Rigidbody* b = trains[k].bodies[i];
                b->drag = braking ? 2.f : 0.f;
                b->AddRelativeTorque(Vec3(braking ? -5.f : 900.f + 400.f * phase, 0, 0));
            }
        }
        // The points go over to the siding for a while, under whatever is passing.
        if (step == 3000) {
            main->GetComponent<kv::BoxCollider>()->setEnabled(false);
            siding->GetComponent<kv::BoxCollider>()->setEnabled(true);
        }
        if (step == 5000) {
            main->GetComponent<kv::BoxCollider>()->setEnabled(true);
            siding->GetComponent<kv::BoxCollider>()->setEnabled(false);
        }
        if (step == 7000)
            for (T& t : trains)
                for (kv::RailWheel* w : t.wheels) {
                    derailed += !w->IsOnRail();
                    w->Rerail();
                }
        world.RunPendingStarts();
        world.FixedStepAll();
        physics.Step(0.02);
        physics.DeliverEvents();
        world.EndFrame();
    }
    std::uint64_t hash = physics.StateHash();
    hash ^= std::uint64_t(counter->entries) * 0x9e3779b97f4a7c15ULL + std::uint64_t(counter->exits);
    EXPECT_GT(counter->entries, 3);  // the run really went round
    EXPECT_GT(derailed, 0);          // and something ran into the siding
    world.Clear();
    kv::Physics::SetCurrent(nullptr);
    return hash;
}

TEST(DeterminismTest, TenThousandStepsOfTrainsOverJunctionsHashTheSameEveryTime) {
    const std::uint64_t first = RunScript();
    const std::uint64_t second = RunScript();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, kExpectedHash) << std::hex << "0x" << first;
}

}  // namespace
}  // namespace kvtest
