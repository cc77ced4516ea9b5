// Renderer benchmarks.
//
//   bench_render_bench                 the CPU side: cull, sort, batch (null backend)
//   bench_render_bench window [flags]  a test scene in a real window, with --overlay and
//                                      the game's flags: --bench-frames N, --render-scale S,
//                                      --width/--height, --screenshot FILE
//
// The scene is a stretch of line seen from a driver's cab: ballast, two rails,
// sleepers, masts, trees, houses and a platform, about 2,000 objects with some
// 50,000 triangles in view, while the camera runs along the track.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/platform/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/FontAtlas.h"
#include "engine/render/internal/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawList.h"

namespace {

using kv::Vec3;
using kv::Vec4;

// The track scene used by both the CPU benchmark and the window run. The constructor lays
// everything out by formula, without random numbers, so each run sees the same objects, and
// afterwards RunFrame moves only the camera. It makes its world and input current, so keep one
// alive at a time.
class TrackScene : public kv::WindowedHost {
public:
    TrackScene() {
        world_.MakeCurrent();
        kv::Input::SetCurrent(&input_);
        kv::GameObject* cam = world_.CreateObject("Camera");
        camera_ = cam->AddComponent<kv::Camera>();
        camera_->farClip = 700;
        camera_->fieldOfView = 60;
        cam->transform().localPosition = Vec3(0, 3.2f, 0);
        cam->transform().setLocalEulerAngles({4, 0, 0});
        auto* air = world_.CreateObject("Air")->AddComponent<kv::RenderSettings>();
        // Fog is complete at 650, short of the far clip at 700, so objects have faded out before
        // they are cut off.
        air->fogStart = 200;
        air->fogEnd = 650;
        kv::GameObject* sun = world_.CreateObject("Sun");
        sun->transform().setLocalEulerAngles({50, -30, 0});
        sun->AddComponent<kv::Light>();

        Add(kv::MeshKind::Plane, {1600, 0, 1600}, 48, {0, -0.3f, 500}, {0.45f, 0.66f, 0.33f, 1});
        // Spans z from -200 to 1200, which is as far as the camera can see from its last position
        // (500 plus a far clip of 700). The top is at 0.1, so sleepers, with tops at 0.16, stand a
        // little proud of it, and the rails reach down into the sleepers.
        Add(kv::MeshKind::Box, {4, 0.4f, 1400}, 1, {0, -0.1f, 500}, {0.55f, 0.52f, 0.48f, 1});
        for (float x : {-0.7175f, 0.7175f})
            Add(kv::MeshKind::Box, {0.07f, 0.15f, 1400}, 1, {x, 0.2f, 500}, {0.6f, 0.6f, 0.62f, 1});
        for (int i = 0; i < 1100; ++i)  // a sleeper every 0.6 m near us, sparser beyond
            Add(kv::MeshKind::Box, {2.6f, 0.16f, 0.25f}, 1,
                {0, 0.08f, -20 + float(i) * (i < 700 ? 0.6f : 1.2f)}, {0.36f, 0.27f, 0.2f, 1});
        for (int i = 0; i < 30; ++i)
            Add(kv::MeshKind::Cylinder, {0.3f, 8, 0.3f}, 8, {3.2f, 4, float(i) * 50},
                {0.4f, 0.4f, 0.42f, 1});
        for (int i = 0; i < 600; ++i) {  // trees: trunk and crown
            const float side = (i % 2) ? 1.f : -1.f;
            // The multipliers share no factor with their moduli, so the trees look scattered
            // without repeating a z. Tree 1 lands at x = 49, z = 13 and tree 2 at x = -86, z = 66;
            // no trunk centre comes nearer to the track than 12 m.
            const float x = side * (12 + float((i * 37) % 90));
            const float z = -40 + float((i * 53) % 1200);
            Add(kv::MeshKind::Cylinder, {0.5f, 3, 0.5f}, 6, {x, 1.5f, z}, {0.4f, 0.28f, 0.18f, 1});
            // The last 200 trees stay bare trunks, so the loop adds 1,000 objects and not 1,200.
            if (i < 400)
                Add(kv::MeshKind::Cylinder, {3.5f, 5, 3.5f}, 32, {x, 5, z},
                    {0.2f, 0.45f, 0.22f, 1});
        }
        for (int i = 0; i < 120; ++i) {
            const float side = (i % 2) ? 1.f : -1.f;
            Add(kv::MeshKind::Box, {8, 6, 10}, 1,
                {side * (30 + float((i * 29) % 60)), 3, float(i) * 10}, {0.85f, 0.8f, 0.7f, 1});
        }
        Add(kv::MeshKind::Box, {4, 0.8f, 200}, 1, {-4.5f, 0.4f, 300}, {0.7f, 0.7f, 0.7f, 1});
    }

    void RunFrame(double dt) override {
        // A train at 20 m/s, round and round the same kilometre.
        camera_->transform().localPosition.z += float(dt) * 20.f;
        // A lap is 500 m, or 25 s: at 1/60 s a frame the camera moves a third of a metre and
        // starts again after about 1,500 frames.
        if (camera_->transform().localPosition.z > 500) camera_->transform().localPosition.z = 0;
        ++frames_;
        input_.BeginFrame();
    }
    // The current input points at a member, so it must be unset before that member goes. The world
    // is destroyed after the input, as it is declared first.
    ~TrackScene() override { kv::Input::SetCurrent(nullptr); }
    kv::InputState& input() override { return input_; }
    bool QuitRequested() const override { return false; }
    kv::World& world() override { return world_; }
    // Null because the scene keeps no game clock; RunFrame works from the dt it is handed.
    const kv::GameClock* clock() const override { return nullptr; }
    std::size_t objects() const { return world_.ObjectCount(); }

private:
    // The position is the centre of the mesh, so a mast 8 m tall goes at y = 4 to stand on 0. Each
    // call makes an object of its own, even for identical shapes, which leaves all grouping to the
    // renderer.
    void Add(kv::MeshKind kind, Vec3 size, int segments, Vec3 at, Vec4 color) {
        kv::GameObject* o = world_.CreateObject("Thing");
        o->transform().localPosition = at;
        auto* r = o->AddComponent<kv::MeshRenderer>();
        r->mesh = kind;
        r->size = size;
        r->segments = segments;
        r->color = color;
    }
    kv::World world_;
    kv::InputState input_;
    kv::Camera* camera_ = nullptr;
    long long frames_ = 0;
};

// A driving HUD's worth of interface on top.
void Hud(kv::UiDrawList& list, int w, int h) {
    auto shape = [&](kv::UiShape s, Vec4 rect, Vec4 color) {
        kv::UiDrawCommand c;
        c.shape = s;
        c.rect = rect;
        c.color = color;
        c.cornerRadius = 12;
        list.commands.push_back(c);
    };
    auto text = [&](const char* t, Vec4 rect, float size) {
        kv::UiDrawCommand c;
        c.kind = kv::UiDrawCommand::Kind::Text;
        c.text = t;
        c.rect = rect;
        c.fontSize = size;
        list.commands.push_back(c);
    };
    const float W = float(w), H = float(h);
    // Places are measured from the window's edges, so the layout follows its size. This bar is 540
    // high in an 800 window and needs a window taller than 260.
    shape(kv::UiShape::RoundedRectangle, {24, 120, 90, H - 260}, {0.1f, 0.1f, 0.12f, 0.6f});
    shape(kv::UiShape::Circle, {W - 200, 60, 150, 150}, {0.85f, 0.2f, 0.2f, 0.85f});
    shape(kv::UiShape::Circle, {W - 200, 240, 110, 110}, {0.95f, 0.75f, 0.2f, 0.85f});
    shape(kv::UiShape::RoundedRectangle, {W / 2 - 160, H - 110, 320, 86},
          {0.1f, 0.1f, 0.12f, 0.6f});
    // The two figures share the 320 wide panel pushed just before them: 200 for this one and 120
    // for the next.
    text("64", {W / 2 - 160, H - 110, 200, 86}, 56);
    text("80", {W / 2 + 40, H - 110, 120, 86}, 32);
    shape(kv::UiShape::Coin, {W - 260, H - 70, 44, 44}, {1, 0.8f, 0.2f, 1});
    text("1250", {W - 210, H - 70, 160, 44}, 30);
    text("02:41", {W - 210, H - 120, 160, 44}, 30);
    text("3.4 km  Station 2/5", {24, H - 70, 360, 44}, 26);
}

void BM_PrepareTrackScene(benchmark::State& state) {
    kv::Log::SetStderrLevel(kv::LogLevel::Error);
    TrackScene scene;
    kv::Renderer renderer;
    kv::UiDrawList ui;
    // Built once, so the loop times what Prepare does with the interface but not the making of the
    // list.
    Hud(ui, 1280, 800);
    for (auto _ : state) {
        scene.RunFrame(1.0 / 60.0);
        renderer.Prepare(scene.world(), 1280, 800, &ui);
        benchmark::DoNotOptimize(renderer.frame().instances.data());
    }
    state.counters["objects"] = double(scene.objects());
    // These three describe the last frame prepared, so they depend on where the camera stopped and
    // can shift with the iteration count.
    state.counters["visible"] = renderer.stats().visibleObjects;
    state.counters["triangles"] = double(renderer.stats().triangles);
    state.counters["batches"] = renderer.stats().batches;
}
BENCHMARK(BM_PrepareTrackScene)->Unit(benchmark::kMicrosecond);

// Part of every start-up: the interface font is baked before the first frame.
void BM_BakeFont(benchmark::State& state) {
    for (auto _ : state) {
        // A new atlas each time, so every iteration loads and bakes from nothing as a start-up
        // does.
        kv::FontAtlas font;
        std::string error;
        if (!font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(font.pixels().data());
    }
}
BENCHMARK(BM_BakeFont)->Unit(benchmark::kMillisecond);

int RunWindow(int argc, char** argv) {
    // --overlay shows the F3 overlay from the start; everything else is the game's flags.
    std::vector<char*> args;
    // Takes --overlay out before the game's parser sees the arguments. Entry 0 is the word
    // "window", standing where the program name would be.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--overlay") == 0) {
            kv::WindowedRunner::SetOverlayVisible(true);
        } else {
            args.push_back(argv[i]);
        }
    }
    argc = int(args.size());
    argv = args.data();
    kv::CommandLine cl;
    std::string error;
    if (!kv::ParseCommandLine(argc, argv, &cl, &error)) {
        std::fprintf(stderr, "bench_render_bench: %s\n", error.c_str());
        return 2;
    }
    // The scene never asks to quit, so a run without a frame count in its flags is given 600
    // frames.
    if (!cl.benchFrames && !cl.frames) cl.benchFrames = 600;
    TrackScene scene;
    // Prepares a single frame just for the printed counts. They hold for the camera's starting
    // point and leave out the interface, as no draw list is passed.
    kv::Renderer probe;
    probe.Prepare(scene.world(), cl.width, cl.height, nullptr);
    std::printf("bench: scene of %zu objects, %d visible, %lld triangles in view, %d batches\n",
                scene.objects(), probe.stats().visibleObjects, probe.stats().triangles,
                probe.stats().batches);
    kv::WindowedRunner::SetUiHook(&Hud);
    return kv::WindowedRunner::Run(scene, cl);
}

}  // namespace

int main(int argc, char** argv) {
    // The word must come first; in any other place it goes to the benchmark library with the rest.
    // The shifted argv keeps the flags that follow it for RunWindow.
    if (argc > 1 && std::strcmp(argv[1], "window") == 0) return RunWindow(argc - 1, argv + 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
