// A headless run of the endless line with the autopilot driving: the train,
// the camera rig, the heads-up display's logic and the run controller, with
// the null renderer and no sound. Two figures:
//   SimRun_RealTime     simulated seconds per wall second (the rate counter "sim_s"),
//                       timed over one simulated second per iteration;
//   SimRun_Minute/M     wall time of simulated minute M (1, 10, 30, 60, 120) of one
//                       drive, which should stay flat as the run goes on.
// Run by hand:  build-rel/bench/bench_sim_run_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "game/autopilot/Autopilot.h"
#include "game/core/GlobalVariables.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

// One game on the endless line, driven by the autopilot from the moment the
// fly-by hands over.
class Drive {
public:
    Drive() {
        kv::Log::SetStderrLevel(kv::LogLevel::Error);
        kv::TypeRegistry::Get().ResetStatics();
        kv::Screen::SetSize(1280, 800);
        kv::EngineOptions options;
        options.headless = true;
        options.logToFile = false;
        options.seed = 1;
        options.noAds = true;  // an advert card would stand the run still: measure the driving
        engine_ = std::make_unique<kv::Engine>(options);
        std::string error;
        if (!engine_->Boot(&error) || !engine_->StartScene("FreeMode-Unlimited", &error))
            throw std::runtime_error(error);
        for (int i = 0; i < 60 * 20; ++i) {
            engine_->RunFrame(kFrame);
            if (kovalane::GlobalVariables::mGameState == kovalane::eGAME_STATE::GamePlay) break;
        }
        kovalane::Autopilot::Engage(kovalane::AutopilotMode::Normal);
    }
    ~Drive() {
        engine_.reset();
        kv::TypeRegistry::Get().ResetStatics();
    }
    void Seconds(int seconds) {
        for (int i = 0; i < seconds * kFramesPerSecond; ++i) engine_->RunFrame(kFrame);
    }
    double DistanceKm() const {
        const kovalane::Autopilot* a = kovalane::Autopilot::Current();
        return a ? a->distanceKm : 0;
    }

private:
    std::unique_ptr<kv::Engine> engine_;
};

void SimRun_RealTime(benchmark::State& state) {
    Drive drive;
    drive.Seconds(30);  // up to speed
    for (auto _ : state) drive.Seconds(1);
    state.counters["sim_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["km"] = drive.DistanceKm();
}
BENCHMARK(SimRun_RealTime)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void SimRun_Minute(benchmark::State& state) {
    const int minute = static_cast<int>(state.range(0));
    Drive drive;
    drive.Seconds((minute - 1) * 60);
    for (auto _ : state) drive.Seconds(60);
    state.counters["km"] = drive.DistanceKm();
}
BENCHMARK(SimRun_Minute)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
