// Scroll views: content follows the finger, glides on after a flick and
// slows down, and never leaves the viewport's edges.

#include "UiTestSupport.h"

namespace {

using kv::GameObject;
using kv::PointerPhase;
using kv::Vec2;
using kvtest::UiFixture;

constexpr double kFrame = 1.0 / 60;

// A level list: a 400x400 view at (100, 100) onto a 1600 px tall column,
// so the content can travel 0..1200 upward.
struct List {
    UiFixture f;
    GameObject* view;
    GameObject* content;
    kv::ScrollView* scroll;

    explicit List(float contentHeight = 1600) {
        GameObject* hud = f.Canvas("Levels");
        view = f.Box("View", hud, {100, 100, 400, 400});
        scroll = view->AddComponent<kv::ScrollView>();
        content = f.Element("Content", view, {0, 1}, {0, 0}, {400, contentHeight}, {0, 1});
        scroll->content = content;
        f.ui.Layout(1280, 800);
    }
    float y() const { return content->GetComponent<kv::RectTransform>()->anchoredPosition.y; }

    // A finger pushes the list up by `step` px a frame for `frames` frames and lets go.
    void Flick(float step, int frames) {
        Vec2 at(300, 200);
        f.Finger(0, PointerPhase::Began, at);
        for (int i = 0; i < frames; ++i) {
            at.y += step;
            f.Finger(0, PointerPhase::Moved, at);
            f.ui.Step(kFrame);
        }
        f.Finger(0, PointerPhase::Ended, at);
    }
};

TEST(ScrollView, AFlickGlidesOnAndSlowsToRest) {
    List l;
    l.Flick(20, 10);
    EXPECT_NEAR(l.y(), 200, 1e-3);  // the content stayed under the finger
    EXPECT_GT(l.scroll->velocity.y, 500);
    float previous = l.y();
    float lastStep = 1e9f;
    int frames = 0;
    while (l.scroll->velocity.y != 0 && frames < 2000) {
        l.f.ui.Step(kFrame);
        const float moved = l.y() - previous;
        EXPECT_GE(moved, 0) << "frame " << frames;
        EXPECT_LE(moved, lastStep + 1e-4f) << "frame " << frames;
        lastStep = moved;
        previous = l.y();
        ++frames;
    }
    EXPECT_LT(frames, 2000) << "the glide never stopped";
    EXPECT_GT(l.y(), 400);   // it went on well past where the finger left it
    EXPECT_LT(l.y(), 1200);  // and stopped on its own before the end
    const float rest = l.y();
    for (int i = 0; i < 60; ++i) l.f.ui.Step(kFrame);
    EXPECT_FLOAT_EQ(l.y(), rest);
}

TEST(ScrollView, AHardFlickStopsAtTheEnd) {
    List l;
    l.Flick(200, 3);
    for (int i = 0; i < 600; ++i) l.f.ui.Step(kFrame);
    EXPECT_FLOAT_EQ(l.y(), 1200);
    EXPECT_EQ(l.scroll->velocity, Vec2(0, 0));
}

TEST(ScrollView, TheStartCannotBePulledAway) {
    List l;
    l.Flick(-40, 5);  // pulling down at the top
    EXPECT_FLOAT_EQ(l.y(), 0);
    l.f.ui.Step(kFrame);
    EXPECT_FLOAT_EQ(l.y(), 0);
    EXPECT_EQ(l.scroll->velocity, Vec2(0, 0));
}

TEST(ScrollView, ShortContentRestsAtTheTop) {
    List l(200);
    l.content->GetComponent<kv::RectTransform>()->anchoredPosition.y = -80;
    l.f.ui.Step(kFrame);
    EXPECT_FLOAT_EQ(l.y(), 0);
    l.Flick(30, 4);
    l.f.ui.Step(kFrame);
    EXPECT_FLOAT_EQ(l.y(), 0);
}

TEST(ScrollView, AScriptedDragPlacesTheContentWithoutAGlide) {
    List l;
    std::string why;
    ASSERT_TRUE(l.f.ui.Drag(*l.view, {300, 650}, &why)) << why;  // from the centre (300, 300)
    EXPECT_FLOAT_EQ(l.y(), 350);
    ASSERT_TRUE(l.f.ui.Release(*l.view, &why)) << why;
    for (int i = 0; i < 30; ++i) l.f.ui.Step(kFrame);
    EXPECT_FLOAT_EQ(l.y(), 350);
}

TEST(ScrollView, WithoutInertiaItStopsWhenLetGo) {
    List l;
    l.scroll->inertia = false;
    l.Flick(20, 10);
    l.f.ui.Step(kFrame);
    EXPECT_NEAR(l.y(), 200, 1e-3);
    EXPECT_EQ(l.scroll->velocity, Vec2(0, 0));
}

TEST(ScrollView, OnlyTheScrollAxesMove) {
    List l;
    l.scroll->horizontal = false;
    std::string why;
    ASSERT_TRUE(l.f.ui.Drag(*l.view, {500, 400}, &why)) << why;
    EXPECT_FLOAT_EQ(l.content->GetComponent<kv::RectTransform>()->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(l.y(), 100);
}

}  // namespace
