// What the interface costs a frame: layout, a hit test and the draw list of
// a 500-element canvas (a level list: 100 rows of a button, a label and three
// stars inside a scroll view), with and without a large 3D scene beside it.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/internal/UiSystem.h"

namespace {

// Builds a scrolling level list once, then times separate stages of the interface's work on it.
// The constructor fills the world with scenery and the list, and each benchmark makes its own
// instance before its timed loop, so construction is never part of the figure. Layout comes before
// hit testing and drawing, which work on the rectangles it places.
struct Screen {
    kv::World world;
    // Holds a pointer to the world, so it is declared after it: the world is built first and
    // destroyed last.
    kv::UiSystem ui{&world};
    kv::UiDrawList list;
    int elements = 0;

    explicit Screen(int sceneObjects) {
        world.MakeCurrent();
        // Scenery that is not interface: the system must not pay for it.
        for (int i = 0; i < sceneObjects; ++i) world.CreateObject("Sleeper");

        kv::GameObject* canvas = world.CreateObject("LevelList");
        canvas->AddComponent<kv::Canvas>();
        kv::GameObject* view = Make("View", canvas);
        view->GetComponent<kv::RectTransform>()->SetStretched({100, 60, 100, 140});
        view->AddComponent<kv::Image>()->color = {0, 0, 0, 0.5f};
        auto* scroll = view->AddComponent<kv::ScrollView>();
        kv::GameObject* content = Make("Content", view);
        auto* crt = content->GetComponent<kv::RectTransform>();
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        // One 96-unit slot per row gives a height of 9600, far taller than a 1080 screen, so most
        // rows lie outside the view.
        crt->sizeDelta = {0, 100 * 96.0f};
        scroll->content = content;
        for (int row = 0; row < 100; ++row) {
            kv::GameObject* r = Make("Level" + std::to_string(row + 1), content);
            auto* rt = r->GetComponent<kv::RectTransform>();
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->pivot = {0.5f, 1};
            // Anchor and pivot both sit on the top edge, so the offset is negative to go down: row
            // 2 starts at -192, and its height of 88 leaves a gap of 8 before row 3 at -288.
            rt->anchoredPosition = {0, -96.0f * float(row)};
            rt->sizeDelta = {-16, 88};
            r->AddComponent<kv::Image>()->shape = kv::UiShape::RoundedRectangle;
            r->AddComponent<kv::Button>()->command = "BTN_LEVEL";
            kv::GameObject* label = Make("Label", r);
            label->GetComponent<kv::RectTransform>()->SetAnchored({0, 0.5f}, {24, 0}, {300, 60},
                                                                  {0, 0.5f});
            label->AddComponent<kv::Text>()->text = "Level " + std::to_string(row + 1);
            for (int s = 0; s < 3; ++s) {
                kv::GameObject* star = Make("Star", r);
                // Counted from the row's right edge, the stars end at -24, -96 and -168, each 64
                // wide with 8 between them.
                star->GetComponent<kv::RectTransform>()->SetAnchored(
                    {1, 0.5f}, {-24.0f - 72.0f * float(s), 0}, {64, 64}, {1, 0.5f});
                auto* img = star->AddComponent<kv::Image>();
                img->shape = kv::UiShape::Star;
                img->raycastTarget = false;
            }
        }
    }

    // Adds the RectTransform before returning, so callers use GetComponent without a null check.
    // The count covers the view, the content and five objects per row, 2 + 100 * 5 = 502; the
    // canvas is created directly and is not in it.
    kv::GameObject* Make(const std::string& name, kv::GameObject* parent) {
        kv::GameObject* o = world.CreateObject(name, parent);
        o->AddComponent<kv::RectTransform>();
        ++elements;
        return o;
    }
};

void BM_Layout(benchmark::State& state) {
    Screen s(int(state.range(0)));
    for (auto _ : state) s.ui.Layout(1920, 1080);
    state.counters["elements"] = s.elements;
}

void BM_HitTest(benchmark::State& state) {
    Screen s(int(state.range(0)));
    // Done once outside the loop, so the figure holds the hit test alone.
    s.ui.Layout(1920, 1080);
    for (auto _ : state) benchmark::DoNotOptimize(s.ui.HitTest({960, 540}));
}

void BM_DrawList(benchmark::State& state) {
    Screen s(int(state.range(0)));
    s.ui.Layout(1920, 1080);
    for (auto _ : state) {
        s.ui.BuildDrawList(s.list);
        // Keeps the compiler from dropping a list that nothing else in the loop reads.
        benchmark::DoNotOptimize(s.list.commands.data());
    }
    state.counters["commands"] = double(s.list.commands.size());
}

// One frame as the engine runs it: layout, a finger moving, the glide step, the list.
void BM_Frame(benchmark::State& state) {
    Screen s(int(state.range(0)));
    float y = 300;
    s.ui.HandlePointer({0, kv::PointerPhase::Began, {960, y}});
    for (auto _ : state) {
        s.ui.Layout(1920, 1080);
        // The finger climbs by 4 a frame from 300 to 704, then jumps back to 300, so every frame
        // brings a real move.
        y = y > 700 ? 300 : y + 4;
        s.ui.HandlePointer({0, kv::PointerPhase::Moved, {960, y}});
        s.ui.Step(1.0 / 60);
        s.ui.BuildDrawList(s.list);
    }
}

// The argument is the number of scenery objects, so each pair should give about the same time.
BENCHMARK(BM_Layout)->Arg(0)->Arg(5000);
BENCHMARK(BM_HitTest)->Arg(0)->Arg(5000);
BENCHMARK(BM_DrawList)->Arg(0)->Arg(5000);
BENCHMARK(BM_Frame)->Arg(0)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
