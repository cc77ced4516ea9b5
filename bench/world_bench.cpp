// A frame that makes and unmakes a crowd: N objects with two components
// each are created, started, stepped once, destroyed and torn down, all in
// one frame. Scene loads and prefab bursts look like this; the goal is at
// most 2 ms for 10,000 objects in a release build.
#include <benchmark/benchmark.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

class BenchWheel : public kv::Component {
public:
    float angle = 0.f;

protected:
    void Step() override { angle += 1.f; }
};

class BenchLamp : public kv::Component {
public:
    int flashes = 0;

protected:
    void OnStart() override { flashes = 1; }
    void LateStep() override { ++flashes; }
};

void CreateStepDestroy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kv::World world;
    world.MakeCurrent();
    std::vector<kv::GameObject*> objects;
    objects.reserve(n);
    for (auto _ : state) {
        objects.clear();
        for (int i = 0; i < n; ++i) {
            kv::GameObject* o = world.CreateObject("Car");
            o->AddComponent<BenchWheel>();
            o->AddComponent<BenchLamp>();
            objects.push_back(o);
        }
        world.RunPendingStarts();
        world.StepAll();
        world.LateStepAll();
        for (kv::GameObject* o : objects) world.Destroy(o);
        world.EndFrame();
        if (world.ObjectCount() != 0) state.SkipWithError("objects left behind");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(CreateStepDestroy)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

// The same crowd under a few parents, so teardown walks trees.
void CreateStepDestroyChildren(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kv::World world;
    world.MakeCurrent();
    for (auto _ : state) {
        std::vector<kv::GameObject*> roots;
        for (int r = 0; r < 100; ++r) roots.push_back(world.CreateObject("Train"));
        for (int i = 0; i < n; ++i) {
            kv::GameObject* o = world.CreateObject("Car", roots[i % 100]);
            o->AddComponent<BenchWheel>();
            o->AddComponent<BenchLamp>();
        }
        world.RunPendingStarts();
        world.StepAll();
        world.LateStepAll();
        for (kv::GameObject* r : roots) world.Destroy(r);
        world.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(CreateStepDestroyChildren)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
