// How long one frame of the tween system takes with many tweens running:
// the target is 10,000 active tweens in at most a millisecond. The tweens are
// endless ping-pongs so none finishes while the benchmark repeats the frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using kv::Ease;
using kv::LoopKind;
using kv::Vec3;

// Root objects with one tween each: moves in world space, scales and local
// rotations in turn, with a spread of easings.
void StepActiveTweens(benchmark::State& state, bool mixed) {
    const int count = static_cast<int>(state.range(0));
    kv::World world;
    world.MakeCurrent();
    kv::TweenSystem system;
    kv::Tween::SetCurrent(&system);
    const Ease eases[] = {Ease::Linear, Ease::EaseOutExpo, Ease::EaseInOutSine, Ease::EaseOutBack};
    for (int i = 0; i < count; ++i) {
        kv::GameObject* o = world.CreateObject("Item");
        o->transform().localPosition = Vec3(float(i % 100), 0, float(i / 100));
        kv::TweenSettings s{
            .duration = 1.0 + (i % 7) * 0.1, .ease = eases[i % 4], .loop = LoopKind::PingPong};
        switch (mixed ? i % 3 : 0) {
            case 0:
                kv::Tween::MoveBy(o, Vec3(0, 2, 0), s);
                break;
            case 1:
                kv::Tween::ScaleTo(o, Vec3(1.5f), s);
                break;
            default:
                s.space = kv::TweenSpace::Local;
                kv::Tween::RotateBy(o, Vec3(0, 90, 0), s);
                break;
        }
    }
    system.Step(0.016, 0.016);  // every tween past its start
    for (auto _ : state) system.Step(0.016, 0.016);
    state.counters["tweens"] = double(system.Count());
    state.SetItemsProcessed(state.iterations() * count);
    kv::Tween::SetCurrent(nullptr);
}

void BM_MoveTweens(benchmark::State& state) {
    StepActiveTweens(state, false);
}
void BM_MixedTweens(benchmark::State& state) {
    StepActiveTweens(state, true);
}

BENCHMARK(BM_MoveTweens)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixedTweens)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
