// Sliders: where a finger puts the value, picking the handle up without a
// jump, clamping, whole numbers, the change hooks, and the scripted ways in
// (Drag to a reference point, SetSliderValue as a finger would).

#include <cmath>

#include "UiTestSupport.h"
#include "engine/scene/Reflection.h"

namespace {

using kv::GameObject;
using kv::PointerPhase;
using kv::Slider;
using kv::UiSliderDirection;
using kv::Vec2;
using kv::Vec4;
using kvtest::UiFixture;

class SliderListener : public kv::Component {
public:
    int calls = 0;
    void OnSliderMoved() { ++calls; }
};
KV_REGISTER_COMPONENT(SliderListener) {
    t.Method("OnSliderMoved", &SliderListener::OnSliderMoved);
}

// The junction slider's own behaviour: when the finger leaves, it springs back.
class SpringBack : public kv::Component, public kv::PointerHandler {
public:
    void OnPointerUp(const kv::PointerEventData&) override { GetComponent<Slider>()->SetValue(0); }
};

// A throttle-style slider: the slider's rectangle, a slide area inset 20 px
// at both ends, a 40 px handle and a fill.
struct SliderRig {
    GameObject* root;
    GameObject* area;
    GameObject* handle;
    GameObject* fill;
    Slider* slider;
};

SliderRig MakeSlider(UiFixture& f, GameObject* parent, Vec4 rect, UiSliderDirection direction) {
    SliderRig r;
    r.root = f.Box("Accelerometer", parent, rect);
    r.slider = r.root->AddComponent<Slider>();
    r.slider->direction = direction;
    const bool vertical = direction == UiSliderDirection::Vertical;
    r.area = f.world.CreateObject("SlideArea", r.root);
    r.area->AddComponent<kv::RectTransform>()->SetStretched(vertical ? Vec4(0, 20, 0, 20)
                                                                     : Vec4(20, 0, 20, 0));
    r.handle = f.world.CreateObject("Handle", r.area);
    auto* hrt = r.handle->AddComponent<kv::RectTransform>();
    hrt->sizeDelta = vertical ? Vec2(0, 40) : Vec2(40, 0);
    r.handle->AddComponent<kv::Image>();
    r.fill = f.world.CreateObject("Fill", r.area);
    r.fill->AddComponent<kv::RectTransform>()->sizeDelta = Vec2(0, 0);
    r.fill->AddComponent<kv::Image>()->raycastTarget = false;
    r.slider->handleRect = r.handle;
    r.slider->fillRect = r.fill;
    return r;
}

TEST(Slider, AFingerSetsTheValueWhereItLands) {
    struct Case {
        const char* what;
        UiSliderDirection direction;
        float min, max;
        bool whole;
        float start;  // where the handle waits (kept away from the finger)
        Vec2 at;      // window pixels; the slide area runs 220..580 (or 120..460 upward)
        float expected;
    };
    const Case cases[] = {
        {"a quarter along", UiSliderDirection::Horizontal, 0, 1, false, 1, {310, 120}, 0.25f},
        {"centre of a signed range", UiSliderDirection::Horizontal, -1, 1, false, 1, {400, 120}, 0},
        {"whole numbers round", UiSliderDirection::Horizontal, 0, 10, true, 10, {337, 120}, 3},
        {"past the area's end clamps",
         UiSliderDirection::Horizontal,
         0,
         3,
         false,
         0,
         {598, 120},
         3},
        {"before the area's start clamps",
         UiSliderDirection::Horizontal,
         0,
         3,
         false,
         3,
         {205, 120},
         0},
        {"vertical runs bottom to top",
         UiSliderDirection::Vertical,
         0,
         1,
         false,
         1,
         {220, 375},
         0.75f},
        {"a reversed range", UiSliderDirection::Horizontal, 1, 0, false, 0, {310, 120}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiFixture f;
        GameObject* hud = f.Canvas("Hud");
        const bool vertical = c.direction == UiSliderDirection::Vertical;
        SliderRig r = MakeSlider(
            f, hud, vertical ? Vec4(200, 100, 40, 380) : Vec4(200, 100, 400, 40), c.direction);
        r.slider->minValue = c.min;
        r.slider->maxValue = c.max;
        r.slider->wholeNumbers = c.whole;
        r.slider->SetValueWithoutNotify(c.start);
        f.ui.Layout(1280, 800);
        f.Finger(0, PointerPhase::Began, c.at);
        EXPECT_NEAR(r.slider->value, c.expected, 1e-4);
        f.Finger(0, PointerPhase::Ended, c.at);
    }
}

TEST(Slider, PressingTheHandlePicksItUpAndDraggingMovesIt) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    SliderRig r = MakeSlider(f, hud, {200, 100, 400, 40}, UiSliderDirection::Horizontal);
    r.slider->SetValueWithoutNotify(0.5f);
    f.ui.Layout(1280, 800);
    // The handle's centre is at 400; grab it 10 px right of centre.
    f.Finger(0, PointerPhase::Began, {410, 120});
    EXPECT_FLOAT_EQ(r.slider->value, 0.5f);
    f.Finger(0, PointerPhase::Moved, {446, 120});  // 36 of 360 px: a tenth further
    EXPECT_NEAR(r.slider->value, 0.6f, 1e-5);
    f.Finger(0, PointerPhase::Moved, {900, 500});  // far off the slider: held at the end
    EXPECT_FLOAT_EQ(r.slider->value, 1.0f);
    f.Finger(0, PointerPhase::Ended, {900, 500});
    // Not interactable: the finger changes nothing.
    r.slider->interactable = false;
    f.Finger(0, PointerPhase::Began, {230, 120});
    f.Finger(0, PointerPhase::Moved, {240, 120});
    EXPECT_FLOAT_EQ(r.slider->value, 1.0f);
}

TEST(Slider, HandleAndFillShowTheValue) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    SliderRig r = MakeSlider(f, hud, {40, 150, 80, 500}, UiSliderDirection::Vertical);
    r.slider->maxValue = 3;  // the throttle's top is scene data; writes above it clamp
    r.slider->SetValue(0.75f);
    f.ui.Layout(1280, 800);
    // Slide area 170..630 upward: a quarter of the way is 285.
    const Vec4 handle = f.WindowRect(r.handle);
    EXPECT_NEAR(handle.y + handle.w / 2, 285, 1e-3);
    EXPECT_NEAR(handle.z, 80, 1e-3);
    kvtest::ExpectRectNear(f.WindowRect(r.fill), {40, 170, 80, 115});
    // A value written straight into the field is brought into range by the layout.
    r.slider->value = 7;
    f.ui.Layout(1280, 800);
    EXPECT_FLOAT_EQ(r.slider->value, 3);
}

TEST(Slider, ChangeHooksHearEveryChangeOnce) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    SliderRig r = MakeSlider(f, hud, {200, 100, 400, 40}, UiSliderDirection::Horizontal);
    std::vector<float> heard;
    r.slider->onValueChanged = [&](float v) { heard.push_back(v); };
    auto* listener = r.root->AddComponent<SliderListener>();
    r.slider->onChangeMethod = "OnSliderMoved";  // no target named: its own object

    r.slider->SetValue(0.5f);
    r.slider->SetValue(0.5f);  // unchanged: silent
    r.slider->SetValue(3);     // clamped to 1
    r.slider->SetValue(NAN);   // refused
    r.slider->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(listener->calls, 2);
    EXPECT_FLOAT_EQ(r.slider->value, 0.2f);

    // A hook that writes the slider again is not heard again: no feedback loop.
    heard.clear();
    r.slider->onValueChanged = [&](float v) {
        heard.push_back(v);
        r.slider->SetValue(0);
    };
    r.slider->SetValue(0.9f);
    EXPECT_EQ(heard, (std::vector<float>{0.9f}));
    EXPECT_FLOAT_EQ(r.slider->value, 0);
}

TEST(Slider, AnEmptyRangeIsSafe) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    SliderRig r = MakeSlider(f, hud, {200, 100, 400, 40}, UiSliderDirection::Horizontal);
    r.slider->minValue = r.slider->maxValue = 2;
    r.slider->SetValue(5);
    f.ui.Layout(1280, 800);
    EXPECT_FLOAT_EQ(r.slider->value, 2);
    EXPECT_FLOAT_EQ(r.slider->normalizedValue(), 0);
    f.Tap({450, 120});
    EXPECT_FLOAT_EQ(r.slider->value, 2);
    // A slide area squashed to nothing leaves the value alone.
    r.slider->minValue = 0;
    r.root->GetComponent<kv::RectTransform>()->sizeDelta = {40, 40};  // 20 px insets eat it
    f.Tap({210, 120});
    EXPECT_FLOAT_EQ(r.slider->value, 2);
}

TEST(Slider, ScriptedDragAndSetValueActAsAFinger) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    SliderRig r = MakeSlider(f, hud, {440, 24, 400, 80}, UiSliderDirection::Horizontal);
    r.slider->minValue = -1;
    r.slider->maxValue = 1;
    r.root->AddComponent<SpringBack>();
    int changes = 0;
    r.slider->onValueChanged = [&](float) { ++changes; };
    f.ui.Layout(1920, 1200);  // the same point in reference pixels on a bigger window

    std::string why;
    // Slide area 460..820 in reference pixels; 550 is a quarter along: -0.5.
    ASSERT_TRUE(f.ui.Drag(*r.root, {550, 64}, &why)) << why;
    EXPECT_NEAR(r.slider->value, -0.5f, 1e-4);
    EXPECT_EQ(f.ui.PointersDown(), 1);                        // the thumb stays on it
    ASSERT_TRUE(f.ui.Drag(*r.root, {820, 64}, &why)) << why;  // further, same finger
    EXPECT_NEAR(r.slider->value, 1.0f, 1e-4);
    ASSERT_TRUE(f.ui.Release(*r.root, &why)) << why;
    EXPECT_FLOAT_EQ(r.slider->value, 0);  // sprang back when the thumb left
    EXPECT_EQ(f.ui.PointersDown(), 0);

    changes = 0;
    ASSERT_TRUE(f.ui.SetSliderValue(*r.root, 0.5f, &why)) << why;
    ASSERT_TRUE(f.ui.SetSliderValue(*r.root, 9, &why)) << why;
    EXPECT_FLOAT_EQ(r.slider->value, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(f.ui.SetSliderValue(*r.root, NAN, &why));
    EXPECT_FALSE(f.ui.Drag(*r.root, {NAN, 0}, &why));
    EXPECT_FALSE(f.ui.SetSliderValue(*hud->children()[0]->children()[0], 0.1f, &why));
    EXPECT_EQ(why, "no slider on it");
    r.slider->interactable = false;
    EXPECT_FALSE(f.ui.SetSliderValue(*r.root, 0.1f, &why));
    EXPECT_FLOAT_EQ(r.slider->value, 1);
}

}  // namespace
