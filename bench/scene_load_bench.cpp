// How long a big scene takes to load from JSON text: parse, build staged with
// every field set, resolve references, commit (OnCreate/OnEnable run). The
// scene is generated: groups of a parent and nine children, each object with
// its transform and two small registered components, one holding a reference.
//
// Then the game's own scenes on the headless engine, as a player meets them:
// each gameplay scene reached through the loading scene (from the loading
// scene's start to the first gameplay frame, 20 times; p50/p95 in the
// counters, and how many frames the background build took, which a window
// at 60 Hz adds to the loading screen's designed 2 s), the splash's first
// frame from a cold engine, and the time until the menu takes a click.
// The wall clock here only measures; nothing it reads steers the game.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/internal/SceneLoader.h"
#include "engine/time/GameClock.h"
#include "engine/ui/internal/UiSystem.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"

namespace benchscene {

class BenchSignal : public kv::Component {
public:
    int aspect = 0;
    float range = 0;
    std::string label;
    bool lit = false;

protected:
    void OnCreate() override { lit = aspect > 0; }
};

class BenchLink : public kv::Component {
public:
    kv::Ref<kv::GameObject> next;
    kv::Vec3 offset{0, 0, 0};
    float weight = 1;
};

KV_REGISTER_COMPONENT(BenchSignal) {
    t.Field("aspect", &BenchSignal::aspect);
    t.Field("range", &BenchSignal::range);
    t.Field("label", &BenchSignal::label);
    t.Field("lit", &BenchSignal::lit);
}

KV_REGISTER_COMPONENT(BenchLink) {
    t.Field("next", &BenchLink::next);
    t.Field("offset", &BenchLink::offset);
    t.Field("weight", &BenchLink::weight);
}

// Appends every piece: g++ 12 at -O3 misreads "literal" + std::string as an overlap.
template <class... Parts>
void Append(std::string& out, const Parts&... parts) {
    (out.append(parts), ...);
}

void AppendObject(std::string& out, int group, int index) {
    const std::string g = std::to_string(group), i = std::to_string(index);
    Append(out, R"({"name": "O)", g, "_", i, R"(", "position": [)", i, ", 0, ", g,
           R"(], "rotation": [0, 90, 0], "components": [{"type": "BenchSignal", "aspect": )",
           std::to_string(index % 3), R"(, "range": 12.5, "label": "signal", "lit": false},)",
           R"({"type": "BenchLink", "next": "G)", g, R"(", "offset": [0, 1, 0], "weight": 2}]})");
}

// Writes scenes/Big.json with `objects` objects (a multiple of ten) under a temp content folder.
std::filesystem::path WriteScene(int objects) {
    std::string folder = "kv_scene_bench_";
    Append(folder, std::to_string(::getpid()), "_", std::to_string(objects));
    auto root = std::filesystem::temp_directory_path() / folder / "content";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes.json") << R"({"scenes": ["Big"]})";
    std::string text = R"({"name": "Big", "objects": [)";
    for (int g = 0; g < objects / 10; ++g) {
        if (g) text += ",";
        Append(text, R"({"name": "G)", std::to_string(g),
               R"(", "components": [{"type": "BenchSignal", "aspect": 1}], "children": [)");
        for (int i = 0; i < 9; ++i) {
            if (i) text += ",";
            AppendObject(text, g, i);
        }
        text += "]}";
    }
    text += "]}";
    std::ofstream(root / "scenes/Big.json") << text;
    return root;
}

void LoadBigScene(benchmark::State& state) {
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    const int objects = static_cast<int>(state.range(0));
    const std::filesystem::path root = WriteScene(objects);
    kv::World world;
    world.MakeCurrent();
    for (auto _ : state) {
        // A fresh library each time, so the text is parsed in every iteration.
        kv::ContentLibrary library(root);
        kv::SceneLoader build(world, library);
        build.BeginScene("Big");
        if (!build.RunToEnd()) state.SkipWithError(build.ErrorText().c_str());
        build.Commit();
        state.PauseTiming();
        if (world.ObjectCount() != static_cast<std::size_t>(objects))
            state.SkipWithError("wrong object count");
        world.Clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    std::filesystem::remove_all(root.parent_path());
}
BENCHMARK(LoadBigScene)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The share of the load that is reading and parsing the text alone.
void ParseBigScene(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::filesystem::path root = WriteScene(objects);
    for (auto _ : state) {
        kv::ContentLibrary library(root);
        std::string error;
        benchmark::DoNotOptimize(library.SceneDocument("Big", &error));
    }
    std::filesystem::remove_all(root.parent_path());
}
BENCHMARK(ParseBigScene)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- the game's scenes ----

using WallClock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kRuns = 20;

double MillisecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double rank = p / 100.0 * double(v.size() - 1);
    const std::size_t lo = std::size_t(rank);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (rank - double(lo));
}

void Report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["p50_ms"] = Percentile(ms, 50);
    state.counters["p95_ms"] = Percentile(ms, 95);
    state.counters["max_ms"] = Percentile(ms, 100);
}

// A headless engine on the shipped content, booted as a launch does (the
// splash's first frames, so the profile and advert owners exist).
std::unique_ptr<kv::Engine> BootGame(std::string* error) {
    kv::TypeRegistry::Get().ResetStatics();
    kv::EngineOptions options;
    options.headless = true;
    options.logToFile = false;
    options.noAds = true;  // an interstitial would hold every frame still
    auto engine = std::make_unique<kv::Engine>(options);
    if (!engine->Boot(error) || !engine->StartScene("", error)) return nullptr;
    return engine;
}

void Frame(kv::Engine& engine) {
    engine.RunFrame(kFrame);
    engine.input().BeginFrame();
}

// Runs frames until the named scene is the active one; false after `limit`.
bool FramesUntilScene(kv::Engine& engine, const std::string& name, int limit, int* frames) {
    for (*frames = 0; *frames < limit; ++*frames) {
        if (kv::Scenes::ActiveName() == name) return true;
        Frame(engine);
    }
    return kv::Scenes::ActiveName() == name;
}

void GameplaySceneThroughLoading(benchmark::State& state, const char* scene) {
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    std::string error;
    auto engine = BootGame(&error);
    if (!engine) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 3; ++i) Frame(*engine);
    std::vector<double> ms;
    double buildFrames = 0;
    // The mode flags the menu would have set for this scene.
    const std::string name = scene;
    kovalane::GlobalVariables::isMultiPlayerMode = name == "MultiPlayerMode";
    kovalane::levelManager::LevelMode = name == "Game_levels";
    kovalane::GlobalVariables::iCurrentLevel = 1;
    for (auto _ : state) {
        kovalane::GlobalVariables::sSceneToBeLoaded = scene;
        const WallClock::time_point start = WallClock::now();
        engine->scenes().LoadScene("LoadingPage");
        int frames = 0;
        if (!FramesUntilScene(*engine, "LoadingPage", 10, &frames))
            return state.SkipWithError("the loading scene did not open");
        const double loadingStarted = engine->clock().unscaledTime();
        if (!FramesUntilScene(*engine, scene, 60 * 30, &frames))
            return state.SkipWithError("the gameplay scene never came");
        Frame(*engine);  // its first frame: starts and the first step
        const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        // Frames beyond the loading screen's own 2 s wait: the background build.
        buildFrames =
            std::max(0.0, (engine->clock().unscaledTime() - loadingStarted - 2.0) / kFrame);
        state.PauseTiming();
        for (int i = 0; i < 2; ++i) Frame(*engine);
        state.ResumeTiming();
    }
    Report(state, ms);
    state.counters["build_frames"] = buildFrames;
}
BENCHMARK_CAPTURE(GameplaySceneThroughLoading, endless, "FreeMode-Unlimited")
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameplaySceneThroughLoading, random_chain, "FreeMode-Random")
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameplaySceneThroughLoading, queue_chain, "FreeMode-Queue")
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameplaySceneThroughLoading, career, "Game_levels")
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameplaySceneThroughLoading, race, "MultiPlayerMode")
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameplaySceneThroughLoading, tutorial, "TutorialMode")
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A cold start: engine, profile, content and the splash scene, up to the end
// of its first frame (a window adds its GL set-up and the first draw).
void SplashFirstFrame(benchmark::State& state) {
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    std::vector<double> ms;
    for (auto _ : state) {
        const WallClock::time_point start = WallClock::now();
        std::string error;
        auto engine = BootGame(&error);
        if (!engine) return state.SkipWithError(error.c_str());
        Frame(*engine);
        const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    Report(state, ms);
}
BENCHMARK(SplashFirstFrame)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// From asking for the menu scene to the first frame in which its play button
// takes a click.
void MenuInteractive(benchmark::State& state) {
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    std::string error;
    auto engine = BootGame(&error);
    if (!engine) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 3; ++i) Frame(*engine);
    std::vector<double> ms;
    double frames = 0;
    for (auto _ : state) {
        kovalane::GlobalVariables::iMenuEnableIndex = 0;
        const WallClock::time_point start = WallClock::now();
        engine->scenes().LoadScene("GameUI");
        int n = 0;
        for (; n < 600; ++n) {
            Frame(*engine);
            kv::GameObject* play =
                kv::Scenes::ActiveName() == "GameUI"
                    ? engine->world().FindByPath("MenuCanvas/MainPage/BTN_PLAY", false)
                    : nullptr;
            if (play && engine->ui().IsClickable(*play)) break;
        }
        if (n == 600) return state.SkipWithError("the menu's play button never took clicks");
        const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        frames = n + 1;
    }
    Report(state, ms);
    state.counters["frames"] = frames;
}
BENCHMARK(MenuInteractive)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace benchscene

BENCHMARK_MAIN();
