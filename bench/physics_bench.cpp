// Physics step and ray cast costs on scenes the size of a long level:
// thousands of standing volumes, a few dozen moving bodies, a hundred trains.
// Run by hand in a Release build; quote ratios, not absolute times.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using kv::Vec3;

// Makes its world and physics world current for as long as it lives, so two must not overlap: the
// second would take over from the first. Each benchmark below fills one and runs Step once before
// its loop, which keeps the starts and the first step out of the timing, and then times
// PhysicsStep or ray casts.
struct Scene {
    kv::World world;
    kv::PhysicsWorld physics;
    Scene() {
        world.MakeCurrent();
        kv::Physics::SetCurrent(&physics);
    }
    ~Scene() {
        // Cleared first, while the physics world is still current and alive, so whatever the
        // objects do on their way out can still find it.
        world.Clear();
        kv::Physics::SetCurrent(nullptr);
    }
    void Step() {
        world.RunPendingStarts();
        world.FixedStepAll();
        PhysicsStep();
        world.EndFrame();
    }
    // What the brief's budget covers: the physics step and its event delivery,
    // not the components' own FixedStep pass over the scene.
    void PhysicsStep() {
        physics.Step(0.02);
        physics.DeliverEvents();
    }
};

// Standing boxes on a square field, 10 m apart, a quarter of them triggers.
void AddStaticField(Scene& s, int count, kv::Random& rng) {
    // The smallest square that holds count: 10,000 boxes give a side of 100, 20,000 give 142 (the
    // root is 141.4) with the last row part empty.
    const int side = static_cast<int>(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        kv::GameObject* o = s.world.CreateObject("Box");
        o->transform().localPosition =
            Vec3((i % side) * 10.f, rng.Range(0.f, 3.f), (i / side) * 10.f);
        o->transform().setLocalEulerAngles(Vec3(0, rng.Range(0.f, 90.f), 0));
        auto* c = o->AddComponent<kv::BoxCollider>();
        // The boxes turn only about the vertical, so none reaches further than about 2.8 m
        // sideways from its centre and neighbours 10 m apart never touch.
        c->size = Vec3(rng.Range(1.f, 4.f), rng.Range(1.f, 4.f), rng.Range(1.f, 4.f));
        c->isTrigger = (i % 4) == 0;
    }
}

void BM_StaticCollidersAndMovingBodies(benchmark::State& state) {
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    Scene s;
    kv::Random rng(7);
    const int statics = static_cast<int>(state.range(0));
    AddStaticField(s, statics, rng);
    const float extent = std::sqrt(float(statics)) * 10.f;
    for (int i = 0; i < 50; ++i) {
        kv::GameObject* o = s.world.CreateObject("Mover");
        o->transform().localPosition = Vec3(rng.Range(0.f, extent), 1, rng.Range(0.f, extent));
        auto* b = o->AddComponent<kv::Rigidbody>();
        // With height frozen and gravity off, the movers need no floor and stay among the boxes at
        // y = 1.
        b->constraints = kv::RigidbodyConstraints::FreezePositionY;
        b->useGravity = false;
        b->setVelocity(Vec3(rng.Range(-15.f, 15.f), 0, rng.Range(-15.f, 15.f)));
        o->AddComponent<kv::BoxCollider>()->size = Vec3(2, 2, 4);
    }
    s.Step();
    std::vector<kv::Rigidbody*> movers = s.world.FindObjectsOfType<kv::Rigidbody>();
    long long step = 0;
    double contacts = 0;
    for (auto _ : state) {
        s.PhysicsStep();
        contacts += double(s.physics.ContactCount());
        // Keep the movers on the field: turn back at the edges now and then.
        if (++step % 50 == 0)
            for (kv::Rigidbody* b : movers) {
                Vec3 p = b->transform().localPosition, v = b->velocity();
                // The sign is forced inward, not flipped, because checks come 50 steps (one
                // second) apart and a body may still be outside at the next one. At x = -3, a v.x
                // of -5 becomes 5, and it stays 5 if x is still negative a second later.
                if (p.x < 0 || p.x > extent) v.x = p.x < 0 ? std::fabs(v.x) : -std::fabs(v.x);
                if (p.z < 0 || p.z > extent) v.z = p.z < 0 ? std::fabs(v.z) : -std::fabs(v.z);
                b->setVelocity(v);
            }
    }
    state.counters["contacts"] = contacts / double(std::max<long long>(1, step));
}
BENCHMARK(BM_StaticCollidersAndMovingBodies)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Ovals of two tracks with a junction into a siding at the start of each;
// ten-body trains spread round them, all under torque, points thrown now and then.
void BM_Trains(benchmark::State& state) {
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    Scene s;
    const int trains = static_cast<int>(state.range(0));
    // Ten trains to an oval, with any remainder dropped: 100 and 105 both make 10 ovals and 100
    // trains.
    const int loops = trains / 10;
    std::vector<kv::BoxCollider*> points;
    std::vector<kv::Rigidbody*> driven;
    auto track = [&](const std::string& name, Vec3 at, const char* json, bool switchable) {
        kv::GameObject* o = s.world.CreateObject(name);
        o->transform().localPosition = at;
        std::string error;
        o->AddComponent<kv::RailTrack>()->SetLayout(kv::Value::ParseJson(json, &error), nullptr);
        if (switchable) {
            auto* c = o->AddComponent<kv::BoxCollider>();
            c->isTrigger = true;
            c->size = Vec3(0.1f);
            // Order matters: each oval pushes its Main box and then its Siding box, and the
            // switching in the loop relies on those pairs.
            points.push_back(c);
        }
    };
    for (int l = 0; l < loops; ++l) {
        const Vec3 at(l * 300.f, 0, 0);
        track("Main", at, R"([{"kind":"straight","length":600}])", true);
        // Leads from the far end of Main back to its start, closing an oval 120 m wide, which fits
        // in the 300 m between ovals.
        track("Loop", at, R"({"start":[0,0,600],"pieces":[{"kind":"arc","radius":60,"angle":180},
            {"kind":"straight","length":600},{"kind":"arc","radius":60,"angle":180}]})",
              false);
        track("Siding", at,
              R"([{"kind":"scurve","length":40,"offset":-4},{"kind":"straight","length":300}])",
              true);
        points.back()->setEnabled(false);
        for (int t = 0; t < 10; ++t) {
            kv::GameObject* root = s.world.CreateObject("Train");
            for (int b = 0; b < 10; ++b) {
                kv::GameObject* o = s.world.CreateObject("Body", root);
                // Train 0 has its bodies from z = 590 down to 545 and train 9 from 50 down to 5,
                // so all start on the 600 m straight. Boxes 4.5 m long at 5 m spacing leave half a
                // metre between them.
                o->transform().localPosition = at + Vec3(0, 1, 590.f - t * 60.f - b * 5.f);
                auto* body = o->AddComponent<kv::Rigidbody>();
                body->mass = 1000;
                body->maxAngularVelocity = 50;
                auto* w = o->AddComponent<kv::RailWheel>();
                w->radius = 0.4f;
                w->height = 1;
                o->AddComponent<kv::BoxCollider>()->size = Vec3(2, 2, 4.5f);
                driven.push_back(body);
            }
        }
    }
    s.Step();
    long long step = 0;
    for (auto _ : state) {
        // Timed along with the step: 100 trains mean 1,000 of these calls in each iteration.
        for (kv::Rigidbody* b : driven) b->AddRelativeTorque(Vec3(400, 0, 0));
        if (++step % 500 == 0)
            for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
                // Main's box starts on and the siding's off, so toggling both keeps exactly one of
                // the pair on. 500 steps are 10 s of simulated time.
                points[i]->setEnabled(!points[i]->enabled());
                points[i + 1]->setEnabled(!points[i + 1]->enabled());
            }
        s.PhysicsStep();
    }
    state.counters["trains"] = double(s.physics.TrainCount());
}
BENCHMARK(BM_Trains)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// 10,000 rays a batch: from above looking down, and along the ground.
void BM_Raycasts(benchmark::State& state) {
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    Scene s;
    kv::Random rng(11);
    const int statics = static_cast<int>(state.range(0));
    AddStaticField(s, statics, rng);
    s.Step();
    const float extent = std::sqrt(float(statics)) * 10.f;
    struct Ray {
        Vec3 origin, dir;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 10000; ++i) {
        // A height of 20 clears every box, as their tops reach 5 at most. Odd rays drop from
        // there; even ones keep x and z but run level at height 1.
        const Vec3 o(rng.Range(0.f, extent), 20, rng.Range(0.f, extent));
        if (i % 2)
            rays.push_back({o, Vec3(rng.Range(-0.3f, 0.3f), -1, rng.Range(-0.3f, 0.3f))});
        else
            rays.push_back(
                {Vec3(o.x, 1, o.z), Vec3(rng.Range(-1.f, 1.f), 0, rng.Range(-1.f, 1.f))});
    }
    int hits = 0;
    for (auto _ : state) {
        // Reset for each batch, so the counter reads as hits out of 10,000 and does not grow with
        // the iterations.
        hits = 0;
        kv::RaycastHit hit;
        for (const Ray& r : rays) hits += s.physics.Raycast(r.origin, r.dir, &hit, 100.f);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Raycasts)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
