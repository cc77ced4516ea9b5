// The mouse wheel on scroll views: the list under the pointer moves by whole
// notches, stays inside its edges, and a pop-up in front keeps it still.

#include <cmath>

#include "UiTestSupport.h"

namespace {

using kv::GameObject;
using kv::PointerPhase;
using kv::Vec2;
using kvtest::UiFixture;

constexpr double kFrame = 1.0 / 60;

// A 400x400 view at (100, 100) onto content 1600 long along the scroll axis:
// a column (can rise 0..1200) or, sideways, a row (can slide 0..-1200).
struct WheelList {
    UiFixture f;
    GameObject* canvas;
    GameObject* view;
    GameObject* content;
    kv::ScrollView* scroll;

    WheelList(bool horizontal, bool vertical) {
        canvas = f.Canvas("Levels");
        view = f.Box("View", canvas, {100, 100, 400, 400});
        scroll = view->AddComponent<kv::ScrollView>();
        scroll->horizontal = horizontal;
        scroll->vertical = vertical;
        const Vec2 size(horizontal ? 1600 : 400, vertical ? 1600 : 400);
        content = f.Element("Content", view, {0, 1}, {0, 0}, size, {0, 1});
        scroll->content = content;
        f.ui.Layout(1280, 800);
    }
    Vec2 at() const { return content->GetComponent<kv::RectTransform>()->anchoredPosition; }
    bool Wheel(Vec2 notches, Vec2 where = {300, 300}) { return f.ui.HandleWheel(where, notches); }
};

TEST(ScrollWheel, NotchesMoveTheListTheWayDesktopListsGo) {
    struct Case {
        const char* what;
        bool horizontal, vertical;
        Vec2 notches;
        Vec2 expected;
    };
    const Case cases[] = {
        {"column, wheel down reads on: the content rises", false, true, {0, -2}, {0, 160}},
        {"column, wheel up at the top stays put", false, true, {0, 3}, {0, 0}},
        {"column ignores a sideways wheel", false, true, {-2, 0}, {0, 0}},
        {"row, the ordinary wheel down slides it left", true, false, {0, -2}, {-160, 0}},
        {"row, a sideways wheel to the right slides it left", true, false, {1, 0}, {-80, 0}},
        {"row, wheel up at the start stays put", true, false, {0, 1}, {0, 0}},
        {"both axes: the up/down wheel scrolls down only", true, true, {0, -1}, {0, 80}},
        {"both axes: the sideways wheel scrolls across only", true, true, {1, 0}, {-80, 0}},
    };
    for (const Case& c : cases) {
        WheelList l(c.horizontal, c.vertical);
        l.Wheel(c.notches);
        EXPECT_NEAR(l.at().x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(l.at().y, c.expected.y, 1e-3) << c.what;
    }
}

TEST(ScrollWheel, ManyNotchesStopAtTheEndAndComeBack) {
    WheelList l(false, true);
    EXPECT_TRUE(l.Wheel({0, -100}));
    EXPECT_FLOAT_EQ(l.at().y, 1200);
    EXPECT_TRUE(l.Wheel({0, -1})) << "a list at its end still takes the wheel";
    EXPECT_FLOAT_EQ(l.at().y, 1200);
    l.scroll->wheelStep = 50;
    l.Wheel({0, 4});
    EXPECT_FLOAT_EQ(l.at().y, 1000);
}

TEST(ScrollWheel, OnlyTheListUnderThePointerMoves) {
    WheelList l(false, true);
    EXPECT_FALSE(l.Wheel({0, -1}, {700, 300})) << "beside the view";
    EXPECT_FALSE(l.Wheel({0, -1}, {300, 520})) << "just above it";
    EXPECT_FLOAT_EQ(l.at().y, 0);
    // Over a button inside the list (the hit is the button, not the view).
    l.f.ButtonBox("Level1", l.content, {20, 1420, 200, 100});  // window y 320..420
    ASSERT_EQ(l.f.HitName({200, 370}), "Level1");
    EXPECT_TRUE(l.Wheel({0, -1}, {200, 370}));
    EXPECT_FLOAT_EQ(l.at().y, 80);
}

TEST(ScrollWheel, APopUpInFrontKeepsTheListStill) {
    WheelList l(false, true);
    GameObject* popups = l.f.Canvas("PopUps", 5);
    l.f.Box("Panel", popups, {250, 50, 500, 500});  // covers the right part of the view
    EXPECT_FALSE(l.Wheel({0, -1}, {300, 300}));
    EXPECT_FLOAT_EQ(l.at().y, 0);
    EXPECT_TRUE(l.Wheel({0, -1}, {150, 300})) << "the uncovered strip still scrolls";
    EXPECT_FLOAT_EQ(l.at().y, 80);
    // A pop-up behind the list (lower sort order) covers nothing.
    popups->GetComponent<kv::Canvas>()->sortOrder = -1;
    EXPECT_TRUE(l.Wheel({0, -1}, {300, 300}));
    EXPECT_FLOAT_EQ(l.at().y, 160);
}

TEST(ScrollWheel, TheInnerOfTwoNestedListsTakesItsOwnAxis) {
    WheelList l(false, true);
    // A sideways strip inside the column, near its top.
    GameObject* strip = l.f.Box("Strip", l.content, {0, 1300, 400, 200});  // window y 200..400
    auto* inner = strip->AddComponent<kv::ScrollView>();
    inner->horizontal = true;
    inner->vertical = false;
    GameObject* row = l.f.Element("Row", strip, {0, 1}, {0, 0}, {1200, 200}, {0, 1});
    inner->content = row;
    const Vec2 overStrip(300, 300);
    EXPECT_TRUE(l.Wheel({1, 0}, overStrip));
    EXPECT_FLOAT_EQ(row->GetComponent<kv::RectTransform>()->anchoredPosition.x, -80);
    EXPECT_FLOAT_EQ(l.at().y, 0);
    // The up/down wheel over a sideways-only strip is the strip's too.
    EXPECT_TRUE(l.Wheel({0, -1}, overStrip));
    EXPECT_FLOAT_EQ(row->GetComponent<kv::RectTransform>()->anchoredPosition.x, -160);
}

TEST(ScrollWheel, AWheelStopsAGlideAndAHeldFingerWins) {
    WheelList l(false, true);
    Vec2 at(300, 200);
    l.f.Finger(0, PointerPhase::Began, at);
    for (int i = 0; i < 6; ++i) {
        at.y += 30;
        l.f.Finger(0, PointerPhase::Moved, at);
        l.f.ui.Step(kFrame);
    }
    const float held = l.at().y;
    l.Wheel({0, -1});
    EXPECT_FLOAT_EQ(l.at().y, held) << "the finger holds the content";
    l.f.Finger(0, PointerPhase::Ended, at);
    ASSERT_GT(l.scroll->velocity.y, 0);
    l.Wheel({0, -1});
    EXPECT_FLOAT_EQ(l.at().y, held + 80);
    EXPECT_EQ(l.scroll->velocity, Vec2(0, 0));
    l.f.ui.Step(kFrame);
    EXPECT_FLOAT_EQ(l.at().y, held + 80) << "no glide after the wheel";
}

TEST(ScrollWheel, BrokenOrMissingInputMovesNothing) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    WheelList l(false, true);
    EXPECT_FALSE(l.Wheel({0, nan}));
    EXPECT_FALSE(l.Wheel({0, -inf}));
    EXPECT_FALSE(l.Wheel({0, -1}, {nan, 300}));
    EXPECT_FALSE(l.Wheel({0, 0}));
    l.scroll->wheelStep = nan;  // a bad content value falls back to the usual step
    l.Wheel({0, -1});
    EXPECT_FLOAT_EQ(l.at().y, 80);
    l.scroll->setEnabled(false);
    EXPECT_FALSE(l.Wheel({0, -1}));
    l.scroll->setEnabled(true);
    l.view->SetActive(false);
    EXPECT_FALSE(l.Wheel({0, -1}));
    EXPECT_FLOAT_EQ(l.at().y, 80);
}

}  // namespace
