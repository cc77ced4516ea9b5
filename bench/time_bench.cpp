// What one Scheduler::Step costs with a busy scene: many routines and many
// pending deferred calls.
//
// BM_StepAllDue is the worst frame: every routine resumes (a third each on
// NextFrame, WaitSeconds shorter than the frame, and a WaitUntil that holds)
// and every call runs (repeating once per frame). BM_StepNothingDue is the
// usual frame: everything waits far ahead, so a Step should cost next to
// nothing whatever the counts. The argument is the number of routines and
// the number of calls; doubling it shows how a Step grows. Targets are cheap
// stand-ins, so the figure is the scheduler's own cost, not the game's.
//
// Measured here (Release, g++ 12 -O3, a shared 15-core machine under a load
// of about 30, median of 5): all due 0.73 ms at 10,000 + 10,000, 2.1 ms at
// twice that, 5.9 ms at four times; nothing due 0.04 us at every size. The
// growth past linear is memory, not the queues: resuming bare coroutine
// frames slows the same way once they no longer fit in the cache.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/GameClock.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRoutinesPerOwner = 10;

class BenchHost : public kv::ScheduleHost {
public:
    explicit BenchHost(int count) {
        for (int i = 0; i < count; ++i) ids_.push_back({std::uint32_t(i), kv::NextGeneration()});
    }
    kv::HandleId Id(int i) const { return ids_[std::size_t(i)]; }
    bool IsAlive(kv::HandleId target) const override {
        return target.index < ids_.size() && ids_[target.index] == target;
    }
    bool CallByName(kv::HandleId target, std::string_view method) override {
        if (!IsAlive(target) || method != "Tick") return false;
        ++calls;
        return true;
    }
    std::uint64_t calls = 0;

private:
    std::vector<kv::HandleId> ids_;
};

kv::Routine EveryFrame(std::uint64_t& resumes) {
    for (;;) {
        co_await kv::NextFrame{};
        ++resumes;
    }
}

kv::Routine ShortWaits(std::uint64_t& resumes, double seconds) {
    for (;;) {
        co_await kv::WaitSeconds{seconds};
        ++resumes;
    }
}

kv::Routine UntilHolds(std::uint64_t& resumes, const bool& flag) {
    for (;;) {
        co_await kv::WaitUntil{[&flag] { return flag; }};
        ++resumes;
    }
}

struct Scene {
    BenchHost host;
    kv::GameClock clock;
    kv::Scheduler scheduler{&host};
    std::uint64_t resumes = 0;
    bool flag = true;

    Scene(int count, bool due) : host(count / kRoutinesPerOwner + 1) {
        const double wait = due ? kFrame / 2 : 1e6;
        for (int i = 0; i < count; ++i) {
            const kv::HandleId owner = host.Id(i / kRoutinesPerOwner);
            switch (i % 3) {
                case 0:
                    scheduler.StartRoutine(owner,
                                           due ? EveryFrame(resumes) : ShortWaits(resumes, wait));
                    break;
                case 1:
                    scheduler.StartRoutine(owner, ShortWaits(resumes, wait));
                    break;
                default:
                    scheduler.StartRoutine(
                        owner, due ? UntilHolds(resumes, flag) : ShortWaits(resumes, wait));
                    break;
            }
            scheduler.InvokeRepeating(owner, "Tick", due ? 0 : wait, due ? kFrame : wait);
        }
        Frame();  // the frame they were made in: nothing is looked at yet
    }
    void Frame() {
        clock.BeginFrame(kFrame);
        scheduler.Step(clock);
    }
};

void Run(benchmark::State& state, bool due) {
    const int count = int(state.range(0));
    Scene scene(count, due);
    for (auto _ : state) scene.Frame();
    const double frames = double(state.iterations());
    state.counters["resumes/step"] = double(scene.resumes) / frames;
    state.counters["calls/step"] = double(scene.host.calls) / frames;
}

void BM_StepAllDue(benchmark::State& state) {
    Run(state, true);
}
void BM_StepNothingDue(benchmark::State& state) {
    Run(state, false);
}

BENCHMARK(BM_StepAllDue)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepNothingDue)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
