// The draw list: what the renderer is handed, in window pixels and in
// drawing order, and what is left out.

#include "UiTestSupport.h"

namespace {

using kv::GameObject;
using kv::UiDrawCommand;
using kv::UiDrawList;
using kv::Vec4;
using kvtest::ExpectRectNear;
using kvtest::UiFixture;

// Each image's red channel tells which one it is.
kv::Image* Tinted(GameObject* o, float id) {
    // The object must already have an Image, as those from Box do; the pointer is used unchecked.
    // One made with Element needs the component added first.
    auto* img = o->GetComponent<kv::Image>();
    img->color = {id, 0, 0, 1};
    return img;
}

// Text commands are skipped, so a test that cares about them has to check the size of the list as
// well.
std::vector<float> Order(const UiDrawList& list) {
    std::vector<float> out;
    for (const auto& c : list.commands)
        if (c.kind == UiDrawCommand::Kind::Shape) out.push_back(c.color.r);
    return out;
}

TEST(DrawList, BackToFrontAcrossCanvasesAndTheTree) {
    UiFixture f;
    // The canvases are made in the order 2, 0, 1, so drawing in order of creation would put 0.6
    // first. Within Hud a parent comes before its child and the child before the next sibling:
    // 0.1, 0.2, 0.3.
    GameObject* top = f.Canvas("Top", 2);
    Tinted(f.Box("T", top, {0, 0, 10, 10}), 0.6f);
    GameObject* hud = f.Canvas("Hud", 0);
    GameObject* a = f.Box("A", hud, {0, 0, 10, 10});
    Tinted(a, 0.1f);
    Tinted(f.Box("A1", a, {0, 0, 10, 10}), 0.2f);
    Tinted(f.Box("B", hud, {0, 0, 10, 10}), 0.3f);
    GameObject* mid = f.Canvas("Mid", 1);
    Tinted(f.Box("M", mid, {0, 0, 10, 10}), 0.5f);
    UiDrawList list;
    list.commands.resize(3);  // last frame's list is replaced, not added to
    f.ui.BuildDrawList(list);
    EXPECT_EQ(Order(list), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.6f}));
}

TEST(DrawList, ShapesAndTextsInWindowPixels) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    GameObject* panel = f.Box("Panel", hud, {100, 100, 300, 200});
    auto* img = panel->GetComponent<kv::Image>();
    img->shape = kv::UiShape::RoundedRectangle;
    img->cornerRadius = 16;
    // Deliberately above 1, since the list must hold the value limited to 1.
    img->fillAmount = 1.7f;
    img->fillMethod = kv::UiFill::Radial;
    // Anchored to the middle of the panel's bottom edge, (250, 300), and moved up 10 to (250,
    // 290). The pivot is the middle of its own bottom edge, so the box starts at (150, 240);
    // doubled, that is the {300, 480, 400, 100} expected below.
    GameObject* speed = f.Element("Speed", panel, {0.5f, 1}, {0, -10}, {200, 50}, {0.5f, 1});
    auto* text = speed->AddComponent<kv::Text>();
    text->text = "80";
    text->fontSize = 40;
    text->alignment = kv::UiTextAlign::Right;
    // With its centre at (650, 120) and a size of 100 by 40, the box starts at (600, 100), which
    // doubles to (1200, 200).
    GameObject* arrow = f.Element("Arrow", hud, {0, 0}, {650, 120}, {100, 40});  // centred pivot
    arrow->AddComponent<kv::Image>()->shape = kv::UiShape::Arrow;
    arrow->transform().setLocalEulerAngles({0, 0, 30});

    f.ui.Layout(2560, 1600);  // twice the reference in each direction
    UiDrawList list;
    f.ui.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 3u);
    const UiDrawCommand& p = list.commands[0];
    EXPECT_EQ(p.kind, UiDrawCommand::Kind::Shape);
    ExpectRectNear(p.rect, {200, 200, 600, 400});
    EXPECT_EQ(p.shape, kv::UiShape::RoundedRectangle);
    EXPECT_FLOAT_EQ(p.cornerRadius, 32);
    EXPECT_FLOAT_EQ(p.fillAmount, 1);
    EXPECT_EQ(p.fill, kv::UiFill::Radial);
    EXPECT_LE(p.clip.z, 0);

    const UiDrawCommand& t = list.commands[1];
    EXPECT_EQ(t.kind, UiDrawCommand::Kind::Text);
    EXPECT_EQ(t.text, "80");
    EXPECT_FLOAT_EQ(t.fontSize, 80);
    EXPECT_EQ(t.align, kv::UiTextAlign::Right);
    ExpectRectNear(t.rect, {300, 480, 400, 100});

    // A turned element keeps its own size; the renderer turns it about its centre.
    const UiDrawCommand& a = list.commands[2];
    EXPECT_NEAR(a.rotationDegrees, 30, 1e-3);
    ExpectRectNear(a.rect, {1200, 200, 200, 80}, 0.01f);

    // The window's own call sets the size and lays out once: the same list.
    f.ui.Layout(1280, 800);
    UiDrawList again;
    f.ui.BuildDrawList(again, 2560, 1600);
    ASSERT_EQ(again.commands.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        ExpectRectNear(again.commands[i].rect, list.commands[i].rect);
    EXPECT_EQ(f.ui.windowWidth(), 2560);
}

TEST(DrawList, LeavesOutWhatCannotBeSeen) {
    UiFixture f;
    GameObject* hud = f.Canvas("Hud");
    // Placed at x 20 to 30, clear of the other boxes at 0 to 10, so the hit test at (25, 5) can
    // find no other box.
    Tinted(f.Box("Clear", hud, {20, 0, 10, 10}), 0.1f)->color.a = 0;  // still takes fingers
    Tinted(f.Box("Off", hud, {0, 0, 10, 10}), 0.2f)->setEnabled(false);
    f.Box("Gone", hud, {0, 0, 10, 10})->SetActive(false);
    Tinted(f.Box("Flat", hud, {0, 0, 0, 10}), 0.3f);
    GameObject* label = f.Element("Label", hud, {0, 0}, {0, 0}, {10, 10});
    label->AddComponent<kv::Text>();  // no text
    Tinted(f.Box("Shown", hud, {0, 0, 10, 10}), 0.4f);
    GameObject* popup = f.Canvas("Popup", 4);
    Tinted(f.Box("Hidden", popup, {0, 0, 10, 10}), 0.5f);
    // Switches off the canvas component and not its object, and the box inside must go with it.
    popup->GetComponent<kv::Canvas>()->setEnabled(false);
    UiDrawList list;
    f.ui.BuildDrawList(list);
    EXPECT_EQ(Order(list), (std::vector<float>{0.4f}));
    // Order ignores texts, so this count is what shows that the empty label added no command
    // either.
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(f.HitName({25, 5}), "Clear");
}

}  // namespace
