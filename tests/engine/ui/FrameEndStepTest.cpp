// The frame's last interface step lays nothing out unless a scroll view is
// about, and neither does the start of a frame: they walk up from each held
// element and each slider instead. Every case here runs
// twice, once that way and once with a scroll view on another canvas (which
// makes the step lay everything out), and both must agree: a finger is lifted
// exactly when its element can no longer be reached, and sliders are kept
// in range exactly when a layout would reach them.

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace {

using kv::GameObject;
using kv::PointerPhase;
using kvtest::UiFixture;
using Events = std::vector<std::string>;

struct HeldCase {
    const char* name;
    std::function<void(UiFixture&, GameObject* hud, GameObject* panel, GameObject* held)> change;
    bool stillHeld;
};

void AddScrollViewElsewhere(UiFixture& f) {
    GameObject* list = f.Canvas("List", 5);
    GameObject* view = f.Element("View", list, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    GameObject* content = f.Element("Content", view, {0, 1}, {0, 0}, {200, 600}, {0, 1});
    auto* scroll = view->AddComponent<kv::ScrollView>();
    scroll->content = content;
}

class FrameEndStep : public ::testing::TestWithParam<bool> {};

TEST_P(FrameEndStep, LiftsAHeldFingerExactlyWhenItsElementCannotBeReached) {
    const HeldCase cases[] = {
        {"nothing changed", [](UiFixture&, GameObject*, GameObject*, GameObject*) {}, true},
        {"a sibling switched off",
         [](UiFixture& f, GameObject*, GameObject* panel, GameObject*) {
             f.Box("Other", panel, {0, 0, 10, 10})->SetActive(false);
         },
         true},
        {"its canvas disabled",
         [](UiFixture&, GameObject* hud, GameObject*, GameObject*) {
             hud->GetComponent<kv::Canvas>()->setEnabled(false);
         },
         false},
        {"its panel switched off",
         [](UiFixture&, GameObject*, GameObject* panel, GameObject*) { panel->SetActive(false); },
         false},
        {"it was switched off",
         [](UiFixture&, GameObject*, GameObject*, GameObject* held) { held->SetActive(false); },
         false},
        {"it was destroyed this frame",
         [](UiFixture& f, GameObject*, GameObject*, GameObject* held) { f.world.Destroy(held); },
         false},
        {"a disabled inner canvas on its panel",
         [](UiFixture&, GameObject*, GameObject* panel, GameObject*) {
             panel->AddComponent<kv::Canvas>()->setEnabled(false);
         },
         false},
        {"an enabled inner canvas on its panel",
         [](UiFixture&, GameObject*, GameObject* panel, GameObject*) {
             panel->AddComponent<kv::Canvas>();
         },
         true},
        {"moved to another live canvas",
         [](UiFixture& f, GameObject*, GameObject*, GameObject* held) {
             held->SetParent(f.Canvas("Other", 3), false);
         },
         true},
        {"moved out of every canvas",
         [](UiFixture& f, GameObject*, GameObject*, GameObject* held) {
             held->SetParent(f.world.CreateObject("Scenery"), false);
         },
         false},
        {"its canvas put under a disabled canvas",
         [](UiFixture& f, GameObject* hud, GameObject*, GameObject*) {
             GameObject* outer = f.Canvas("Outer");
             outer->GetComponent<kv::Canvas>()->setEnabled(false);
             hud->SetParent(outer, false);
         },
         false},
        {"its canvas put under an enabled canvas",
         [](UiFixture& f, GameObject* hud, GameObject*, GameObject*) {
             hud->SetParent(f.Canvas("Outer"), false);
         },
         true},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        if (GetParam()) AddScrollViewElsewhere(f);
        GameObject* hud = f.Canvas("Hud");
        GameObject* panel = f.Element("Panel", hud, {0, 0}, {0, 0}, {1280, 800}, {0, 0});
        GameObject* held = f.ButtonBox("Horn", panel, {1000, 100, 128, 128});
        f.Record(held);
        f.Finger(0, PointerPhase::Began, {1064, 164});
        ASSERT_EQ(f.ui.PointersDown(), 1);
        c.change(f, hud, panel, held);
        f.ui.Step(1.0 / 60);
        EXPECT_EQ(f.ui.PointersDown(), c.stillHeld ? 1 : 0);
        // An element that was switched off hears nothing more; one still
        // running hears its finger lifted.
        const bool hears = !held->IsDestroyed() && held->activeInHierarchy();
        const Events expected =
            c.stillHeld || !hears ? Events{"Horn.down"} : Events{"Horn.down", "Horn.up"};
        EXPECT_EQ(f.events, expected);
    }
}

TEST_P(FrameEndStep, KeepsReachableSlidersInRangeAndLeavesHiddenOnesAlone) {
    UiFixture f;
    if (GetParam()) AddScrollViewElsewhere(f);
    auto slider = [&](const std::string& name, GameObject* canvas) {
        GameObject* o = f.Element(name, canvas, {0, 0}, {100, 100}, {400, 40}, {0, 0});
        GameObject* handle = f.Element(name + "Handle", o, {0, 0}, {0, 0}, {40, 40});
        auto* s = o->AddComponent<kv::Slider>();
        s->handleRect = handle;
        return s;
    };
    kv::Slider* shown = slider("Throttle", f.Canvas("Hud"));
    GameObject* pauseCanvas = f.Canvas("Pause", 2);
    kv::Slider* hidden = slider("Volume", pauseCanvas);
    pauseCanvas->GetComponent<kv::Canvas>()->setEnabled(false);
    f.ui.Layout(1280, 800);
    shown->value = 7;  // set by code, past the end
    hidden->value = 7;
    f.ui.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(shown->value, 1);
    auto* handle = shown->handleRect.get()->GetComponent<kv::RectTransform>();
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 1);
    EXPECT_FLOAT_EQ(hidden->value, 7);
    // The start of a frame that no finger reaches does the same.
    shown->value = -3;
    f.ui.SettleWithoutLayout(1280, 800);
    EXPECT_FLOAT_EQ(shown->value, 0);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(hidden->value, 7);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAScrollView, FrameEndStep, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LaidOut" : "WalkedUp"; });

}  // namespace
