/*
 * Runs interface elements through their whole cycle on the engine clock: waiting, coming in,
 * resting and leaving. Each element is configured while its object is inactive, and activation
 * puts it in its waiting state. CallStart then brings it in, Reverse sends it out, and
 * CallWithReverse does both with a pause between. Pops, fades and slides are checked at times just
 * past the length of their tweens, so a changed duration shows up here as a wrong position, scale
 * or opacity.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MoveUIBase.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

// Fields are set before the component is created, as the scene loader does.
MoveUIBase* Element(EngineHarness& h, const char* name, void (*setup)(MoveUIBase&),
                    bool text = false) {
    kv::GameObject* o = h.Make(name);
    // The object stays off until setup has run. If it were active, the component could take up its
    // waiting state from default fields before popup, time or the directions were set.
    o->SetActive(false);
    if (text)
        o->AddComponent<kv::Text>();
    else
        o->AddComponent<kv::Image>();
    auto* m = o->AddComponent<MoveUIBase>();
    setup(*m);
    o->SetActive(true);
    return m;
}

TEST(MoveUIBase, APopUpLeftAtZeroGrowsFromHalfSize) {
    EngineHarness h;
    MoveUIBase* m = Element(h, "Star", [](MoveUIBase& e) { e.popup = true; });
    // Only popup was set, so the zero start scale and zero time have been replaced by 0.5 and one
    // second.
    EXPECT_FLOAT_EQ(m->_val, 0.5f);
    EXPECT_FLOAT_EQ(m->time, 1.f);
    m->CallStart();
    h.Frames(1);
    const float early = m->transform().localScale.x;
    EXPECT_GE(early, 0.5f);
    EXPECT_LT(early, 1.f);
    h.Seconds(1.1);
    EXPECT_NEAR(m->transform().localScale.x, 1.f, 1e-4);
}

// A panel switched off halfway through its pop and shown again grows to its
// full size, not to the size it was cut off at.
TEST(MoveUIBase, APopCutShortByHidingGrowsToFullSizeWhenShownAgain) {
    EngineHarness h;
    MoveUIBase* m = Element(h, "Panel", [](MoveUIBase& e) { e.popup = true; });
    m->CallStart();
    h.Seconds(0.3);
    // Guards the test itself: had the pop already finished, hiding the panel would cut nothing
    // short and the checks below would prove nothing.
    ASSERT_LT(m->transform().localScale.x, 0.95f) << "still growing when hidden";
    m->gameObject().SetActive(false);
    h.Frames(2);
    m->gameObject().SetActive(true);
    m->CallStart();
    h.Seconds(1.1);
    EXPECT_NEAR(m->transform().localScale.x, 1.f, 1e-4);
    EXPECT_NEAR(m->transform().localScale.y, 1.f, 1e-4);
}

TEST(MoveUIBase, AFadingSliderFadesInWithoutSlidingButSlidesOut) {
    EngineHarness h;
    MoveUIBase* m = Element(
        h, "Title",
        [](MoveUIBase& e) {
            e.xDir = true;
            e.left = true;
            e.addValue = 300;
            e.alphaFade = true;
            e.IsText = true;
            e.time = 0.5f;
        },
        true);
    kv::Text* text = m->GetComponent<kv::Text>();
    EXPECT_FLOAT_EQ(m->_val, 0.f);
    // Waiting place: home at 0 less addValue 300, as left is set.
    EXPECT_FLOAT_EQ(m->transform().position().x, -300.f);
    EXPECT_FLOAT_EQ(text->color.a, 0.f);
    m->CallStart();
    h.Seconds(0.6);
    EXPECT_FLOAT_EQ(text->color.a, 1.f);
    EXPECT_FLOAT_EQ(m->transform().position().x, -300.f);  // no slide in with a fade
    m->Reverse();
    h.Seconds(0.6);
    // One unit left of home at 0, not of the waiting place at -300.
    EXPECT_NEAR(m->transform().position().x, -1.f, 1e-3);  // exit offset of one unit
    EXPECT_FLOAT_EQ(text->color.a, 0.f);
}

TEST(MoveUIBase, AnImageFadingOutEndsFullyTransparent) {
    EngineHarness h;
    MoveUIBase* m = Element(h, "Panel", [](MoveUIBase& e) { e.alphaFade = true; });
    kv::Image* image = m->GetComponent<kv::Image>();
    EXPECT_EQ(m->_textColor, kv::Color(1, 1, 1, 1));  // taken from the image
    m->CallStart();
    h.Seconds(0.85);
    EXPECT_FLOAT_EQ(image->color.a, 1.f);  // a zero time is one second, the fade 0.9 of it
    m->Reverse();
    // The image is still nearly opaque half a second into its exit, so a check made only here
    // would miss the final drop to zero; 0.5 + 0.6 s is past the end.
    h.Seconds(0.5);
    EXPECT_GT(image->color.a, 0.9f);  // heading for the opacity it had when made...
    h.Seconds(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 0.f);  // ...and still ends invisible
}

// Home is (0, 20) and addValue 40, so the element waits at x = 40 or -40 with y kept, or at y = 20
// + 40 = 60 or 20 - 40 = -20 with x kept. A home away from zero shows that the offset is added to
// it.
TEST(MoveUIBase, SlidersWaitOffToTheirSideAndComeHome) {
    struct Case {
        bool xDir, yDir, left, up;
        kv::Vec3 waiting;
    } cases[] = {{true, false, false, false, {40, 20, 0}},
                 {true, false, true, false, {-40, 20, 0}},
                 {false, true, false, true, {0, 60, 0}},
                 {false, true, false, false, {0, -20, 0}}};
    for (const Case& c : cases) {
        EngineHarness h;
        kv::GameObject* o = h.Make("E");
        o->SetActive(false);
        o->transform().localPosition = {0, 20, 0};
        auto* m = o->AddComponent<MoveUIBase>();
        m->xDir = c.xDir;
        m->yDir = c.yDir;
        m->left = c.left;
        m->up = c.up;
        m->addValue = 40;
        o->SetActive(true);
        EXPECT_EQ(o->transform().position(), c.waiting);
        m->CallStart();
        h.Seconds(1.1);
        EXPECT_NEAR(o->transform().position().x, 0.f, 1e-3);
        EXPECT_NEAR(o->transform().position().y, 20.f, 1e-3);
    }
}

// With a time of 0.5 s the element is home by 0.5 s, leaves at 0.5 + 1 = 1.5 s and is out by 2 s.
// The checks at 1.0 s and 2.2 s fall in the rest and after the exit.
TEST(MoveUIBase, CallWithReverseLeavesAgainAfterItsTimePlusOneSecond) {
    EngineHarness h;
    MoveUIBase* m = Element(h, "Toast", [](MoveUIBase& e) {
        e.yDir = true;
        e.addValue = 100;
        e.time = 0.5f;
    });
    m->CallWithReverse();
    h.Seconds(1.0);
    EXPECT_NEAR(m->transform().position().y, 0.f, 1e-3);
    h.Seconds(1.2);
    EXPECT_NEAR(m->transform().position().y, -1.f, 1e-3);
}

}  // namespace
}  // namespace kovalane
