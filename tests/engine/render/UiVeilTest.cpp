// Full-screen dimming rectangles folded into what they cover: which commands
// count as one, and what the fold leaves behind.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/internal/UiVeil.h"
#include "engine/ui/UiDrawList.h"

namespace {

using kv::UiDrawCommand;
using kv::Vec3;
using kv::Vec4;

// Kind, shape, turn, fill and clip keep their defaults, which the cases below count on to mean a
// plain, full rectangle.
UiDrawCommand Rect(Vec4 rect, Vec4 color) {
    UiDrawCommand c;
    c.rect = rect;
    c.color = color;
    return c;
}

TEST(UiVeil, OnlyAPlainRectangleOverTheWholeWindowIsOne) {
    const Vec4 dim(0, 0, 0, 0.5f);
    struct Case {
        const char* what;
        UiDrawCommand c;
        bool veil;
    };
    // Not const, because the helper below adds to it. With a window of 1280 x 800, a height of 799
    // leaves the top row bare, since y grows upwards. A colour that is not a number is refused, as
    // folding would spread it to whatever lies underneath.
    std::vector<Case> cases = {
        {"the window exactly", Rect({0, 0, 1280, 800}, dim), true},
        {"more than the window", Rect({-10, -10, 1400, 900}, dim), true},
        {"opaque", Rect({0, 0, 1280, 800}, Vec4(0, 0, 0, 1)), true},
        {"a pixel short on the left", Rect({1, 0, 1279, 800}, dim), false},
        {"a pixel short at the top", Rect({0, 0, 1280, 799}, dim), false},
        {"wholly clear", Rect({0, 0, 1280, 800}, Vec4(0, 0, 0, 0)), false},
        {"a colour that is not a number", Rect({0, 0, 1280, 800}, Vec4(std::nanf(""), 0, 0, 0.5f)),
         false},
    };
    // Starts from a rectangle that does count as a veil, so the one property that change alters
    // decides the outcome.
    auto with = [&](const char* what, auto change, bool veil) {
        Case c{what, Rect({0, 0, 1280, 800}, dim), veil};
        change(c.c);
        cases.push_back(c);
    };
    with(
        "rounded", [](UiDrawCommand& c) { c.shape = kv::UiShape::RoundedRectangle; }, false);
    with(
        "a circle", [](UiDrawCommand& c) { c.shape = kv::UiShape::Circle; }, false);
    with(
        "a text",
        [](UiDrawCommand& c) {
            c.kind = UiDrawCommand::Kind::Text;
            c.text = "x";
        },
        false);
    // Turned by 90 degrees, 1280 x 800 would be only 800 wide and leave the sides of the window
    // bare.
    with(
        "turned a quarter", [](UiDrawCommand& c) { c.rotationDegrees = 90; }, false);
    // A full turn puts the rectangle back where it was, so the angle itself must not rule it out.
    with(
        "turned all the way round", [](UiDrawCommand& c) { c.rotationDegrees = 360; }, true);
    with(
        "half filled", [](UiDrawCommand& c) { c.fillAmount = 0.5f; }, false);
    with(
        "clipped to a scroll view", [](UiDrawCommand& c) { c.clip = Vec4(0, 0, 300, 300); }, false);
    // What counts is whether the clip cuts into the window, not whether one is set.
    with(
        "clipped to more than the window",
        [](UiDrawCommand& c) { c.clip = Vec4(-1, -1, 2000, 2000); }, true);
    for (const Case& c : cases) EXPECT_EQ(kv::UiVeil::IsVeil(c.c, 1280, 800), c.veil) << c.what;
}

TEST(UiVeil, FoldingTakesTheVeilsOutAndDimsOnlyWhatLiesUnderThem) {
    kv::UiDrawList list;
    UiDrawCommand label = Rect({10, 10, 100, 30}, Vec4(1, 1, 1, 1));
    label.kind = UiDrawCommand::Kind::Text;
    label.text = "Stations 0";
    list.commands.push_back(label);                                         // under both veils
    list.commands.push_back(Rect({0, 0, 1280, 800}, Vec4(0, 0, 0, 0.5f)));  // first veil: halves
    list.commands.push_back(Rect({20, 20, 50, 50}, Vec4(0, 1, 0, 0.25f)));  // under the second only
    list.commands.push_back(Rect({0, 0, 1280, 800}, Vec4(1, 1, 1, 0.25f)));  // second veil
    UiDrawCommand popup = label;
    popup.text = "Searching...";
    list.commands.push_back(popup);  // on top: untouched
    ASSERT_TRUE(kv::UiVeil::Any(list, 1280, 800));

    // Changes the list in place and returns what has to be applied to the picture beneath it.
    // Dropping that result would leave the picture undimmed, as the veils are gone from the list.
    const kv::UiVeil under = kv::UiVeil::Fold(list, 1280, 800);
    // Five commands less two veils. ASSERT protects the indexing below.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_FALSE(kv::UiVeil::Any(list, 1280, 800));
    // Second veil: x * 0.75 + 0.25; both: (x * 0.5) * 0.75 + 0.25.
    auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
    // White under both veils: 1 * 0.5 = 0.5, then 0.5 * 0.75 + 0.25 = 0.625.
    EXPECT_TRUE(near(Vec3(list.commands[0].color), Vec3(0.625f)));
    EXPECT_EQ(list.commands[0].text, "Stations 0") << "moved texts keep their letters";
    // Green under the second veil only: 1 * 0.75 + 0.25 stays 1, while red and blue rise from 0 to
    // 0.25.
    EXPECT_TRUE(near(Vec3(list.commands[1].color), Vec3(0.25f, 1.0f, 0.25f)));
    EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.25f)
        << "only colour is dimmed, not how see-through";
    EXPECT_TRUE(near(Vec3(list.commands[2].color), Vec3(1)));
    EXPECT_EQ(list.commands[2].text, "Searching...");
    // What lies under the whole list (the 3D picture) gets both, in order.
    EXPECT_FLOAT_EQ(under.scale, 0.375f);
    // The black veil adds nothing, so the offset is the white one's share: 0 * 0.75 + 0.25.
    // Folding in the other order would give 0.125.
    EXPECT_TRUE(near(under.offset, Vec3(0.25f)));
    EXPECT_TRUE(near(under.Apply(Vec3(1, 0, 0)), Vec3(0.625f, 0.25f, 0.25f)));
}

TEST(UiVeil, AListWithoutVeilsIsLeftAlone) {
    kv::UiDrawList list;
    list.commands.push_back(Rect({0, 0, 640, 800}, Vec4(0, 0, 0, 0.5f)));  // half the window
    const std::size_t n = list.commands.size();
    EXPECT_FALSE(kv::UiVeil::Any(list, 1280, 800));
    // No veil means nothing to apply underneath, and the half-window rectangle stays in the list
    // as an ordinary command with its colour unchanged.
    EXPECT_TRUE(kv::UiVeil::Fold(list, 1280, 800).IsNone());
    ASSERT_EQ(list.commands.size(), n);
    EXPECT_EQ(list.commands[0].color, Vec4(0, 0, 0, 0.5f));
}

}  // namespace
