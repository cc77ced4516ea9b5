// How long a big scene takes to load from JSON text: parse, build staged with
// every field set, resolve references, commit (OnCreate/OnEnable run). The
// scene is generated: groups of a parent and nine children, each object with
// its transform and two small registered components, one holding a reference.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"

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

}  // namespace benchscene

BENCHMARK_MAIN();
