// Rect layout: anchors, pivots and sizes against the 1280x800 reference
// screen, scaled to windows of other sizes and shapes by the canvas scaler,
// with the Transform's offset, scale and angle applied on top.

#include <cmath>

#include "UiTestSupport.h"

namespace {

using kv::Vec2;
using kv::Vec4;
using kvtest::ExpectRectNear;
using kvtest::UiFixture;

struct AnchorCase {
    const char* what;
    int width, height;
    float match;
    bool scaleWithScreen;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vec4 expected;  // window pixels
};

// s = 2^lerp(log2(W/1280), log2(H/800), match): 1.5 for 1920 wide by width,
// 1.35 for 1080 high by height, sqrt(1.5 * 1.35) = 1.423025 halfway.
const AnchorCase kAnchorCases[] = {
    {"bottom-left corner at reference size",
     1280,
     800,
     0.5f,
     true,
     {0, 0},
     {0, 0},
     {0, 0},
     {24, 24},
     {100, 64},
     {24, 24, 100, 64}},
    {"bottom-left corner on a same-shape larger window",
     1920,
     1200,
     0.5f,
     true,
     {0, 0},
     {0, 0},
     {0, 0},
     {24, 24},
     {100, 64},
     {36, 36, 150, 96}},
    {"top-right corner, wide window matched by width",
     1920,
     1080,
     0.f,
     true,
     {1, 1},
     {1, 1},
     {1, 1},
     {-24, -24},
     {100, 50},
     {1734, 969, 150, 75}},
    {"top-right corner, wide window matched by height",
     1920,
     1080,
     1.f,
     true,
     {1, 1},
     {1, 1},
     {1, 1},
     {-24, -24},
     {100, 50},
     {1752.6f, 980.1f, 135, 67.5f}},
    {"centred, wide window halfway match",
     1920,
     1080,
     0.5f,
     true,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {817.6975f, 468.8488f, 284.605f, 142.3025f}},
    {"stretched with margins at reference size",
     1280,
     800,
     0.5f,
     true,
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-10, -10},
     {-40, -60},
     {10, 20, 1240, 740}},
    {"stretched with margins at double size",
     2560,
     1600,
     0.5f,
     true,
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-10, -10},
     {-40, -60},
     {20, 40, 2480, 1480}},
    {"bottom bar stretched across",
     1280,
     800,
     0.5f,
     true,
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 24},
     {-200, 80},
     {100, 24, 1080, 80}},
    {"top-left corner on a portrait window",
     800,
     1280,
     0.5f,
     true,
     {0, 1},
     {0, 1},
     {0, 1},
     {24, -24},
     {64, 64},
     {24, 1192, 64, 64}},
    {"constant pixel size ignores the window",
     1920,
     1080,
     0.5f,
     false,
     {1, 1},
     {1, 1},
     {1, 1},
     {-24, -24},
     {100, 50},
     {1796, 1006, 100, 50}},
    {"anchors wider than the size: no negative size",
     1280,
     800,
     0.5f,
     true,
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {-1000, 40},
     {640, 380, 0, 40}},
};

TEST(RectLayout, AnchorsPivotsAndScalerAcrossWindowSizes) {
    for (const AnchorCase& c : kAnchorCases) {
        SCOPED_TRACE(c.what);
        UiFixture f;
        kv::GameObject* canvas = f.Canvas("Hud");
        auto* cv = canvas->GetComponent<kv::Canvas>();
        cv->matchWidthOrHeight = c.match;
        cv->scaleWithScreen = c.scaleWithScreen;
        kv::GameObject* e = f.world.CreateObject("E", canvas);
        auto* rt = e->AddComponent<kv::RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        f.ui.Layout(c.width, c.height);
        ExpectRectNear(f.WindowRect(e), c.expected, 0.01f);
    }
}

TEST(RectLayout, SetStretchedKeepsEveryMargin) {
    UiFixture f;
    kv::GameObject* canvas = f.Canvas("Hud");
    kv::GameObject* e = f.world.CreateObject("Panel", canvas);
    e->AddComponent<kv::RectTransform>()->SetStretched({10, 20, 30, 40});
    f.ui.Layout(1280, 800);
    ExpectRectNear(f.WindowRect(e), {10, 20, 1240, 740});
}

// A panel centred on the screen with a close button in its top-left corner:
// the child follows its parent's rectangle, and the parent's Transform (a
// pop-in scale, a slide) carries the child with it.
TEST(RectLayout, ChildrenFollowTheirParentsTransform) {
    UiFixture f;
    kv::GameObject* canvas = f.Canvas("Popups");
    kv::GameObject* panel = f.Element("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
    kv::GameObject* close = f.Element("Close", panel, {0, 1}, {10, -10}, {50, 50}, {0, 1});
    f.ui.Layout(1280, 800);
    ExpectRectNear(f.WindowRect(panel), {440, 300, 400, 200});
    ExpectRectNear(f.WindowRect(close), {450, 440, 50, 50});

    panel->transform().localScale = {2, 2, 1};  // grows about its pivot, the centre
    f.ui.Layout(1280, 800);
    ExpectRectNear(f.WindowRect(panel), {240, 200, 800, 400});
    ExpectRectNear(f.WindowRect(close), {260, 480, 100, 100});

    panel->transform().localScale = {1, 1, 1};
    panel->transform().localPosition = {-1000, 0, 0};  // waiting off screen to slide in
    f.ui.Layout(2560, 1600);
    ExpectRectNear(f.WindowRect(close), {900 - 2000, 880, 100, 100});
}

TEST(RectLayout, RotationTurnsTheElementAboutItsPivot) {
    UiFixture f;
    kv::GameObject* canvas = f.Canvas("Hud");
    kv::GameObject* bar = f.Element("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {200, 20});
    bar->transform().setLocalEulerAngles({0, 0, 90});
    f.ui.Layout(1280, 800);
    ExpectRectNear(f.WindowRect(bar), {630, 300, 20, 200}, 0.01f);
    kv::Vec2 local;
    ASSERT_TRUE(f.ui.WindowToLocal(*bar, {640, 390}, &local));
    EXPECT_NEAR(local.x, -10, 1e-3);  // 10 px down the screen is 10 px back along the turned bar
    EXPECT_NEAR(local.y, 0, 1e-3);
}

TEST(RectLayout, PlainObjectsFillTheirParentAndOnlyLiveElementsAreLaidOut) {
    UiFixture f;
    kv::GameObject* canvas = f.Canvas("Hud");
    kv::GameObject* panel = f.Element("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
    kv::GameObject* group = f.world.CreateObject("Group", panel);  // no rect transform
    kv::GameObject* inner = f.Element("Inner", group, {1, 1}, {0, 0}, {20, 20}, {1, 1});
    kv::GameObject* hidden = f.Element("Hidden", panel, {0, 0}, {0, 0}, {20, 20});
    hidden->SetActive(false);
    f.ui.Layout(1280, 800);
    ExpectRectNear(f.WindowRect(group), {440, 300, 400, 200});
    ExpectRectNear(f.WindowRect(inner), {820, 480, 20, 20});
    Vec4 r;
    EXPECT_FALSE(f.ui.WindowRect(*hidden, &r));

    // A canvas that is switched off takes its whole tree out of the layout.
    canvas->GetComponent<kv::Canvas>()->setEnabled(false);
    f.ui.Layout(1280, 800);
    EXPECT_FALSE(f.ui.WindowRect(*panel, &r));
}

TEST(RectLayout, ScaleFactorIsSafeForOddInput) {
    kv::World world;
    kv::GameObject* o = world.CreateObject("C");
    auto* c = o->AddComponent<kv::Canvas>();
    EXPECT_FLOAT_EQ(c->ScaleFactor(1280, 800), 1.0f);
    EXPECT_FLOAT_EQ(c->ScaleFactor(0, 800), 1.0f);
    c->matchWidthOrHeight = NAN;
    EXPECT_TRUE(std::isfinite(c->ScaleFactor(1920, 1080)));
    c->matchWidthOrHeight = 7;  // clamped: all height
    EXPECT_NEAR(c->ScaleFactor(1920, 1080), 1.35f, 1e-5);
}

}  // namespace
