// Button and panel effects driven through a real engine loop, so the tweens
// they start run on the same clock as in the game.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BtnEffect.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/GUIClickEvent.h"
#include "game/ui/MoveEffectHandler.h"
#include "game/ui/ScaleEffectHandler.h"
#include "game/ui/UIButtonClickAnimation.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

// Scalval (1.1) differs from the scale of 2 that the object starts with, so the 1.1 after the
// release can only come from Scalval and not from a scale remembered at the press.
TEST(ButtonAnimation, ReleaseRestoresTheRestingScaleNotTheOldOne) {
    EngineHarness h;
    kv::GameObject* o = h.Make("Play");
    o->transform().localScale = {2, 2, 1};
    auto* b = o->AddComponent<ButtonAnimation>();
    b->Scalval = {1.1f, 1.1f, 1};
    b->OnPointerDown({});
    h.Frames(2);
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 0.9f);
    EXPECT_TRUE(b->mb_btnDown);
    b->OnPointerUp({});
    h.Frames(2);
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 1.1f);
    EXPECT_FLOAT_EQ(o->transform().localScale.y, 1.1f);
    EXPECT_FALSE(b->mb_btnDown);
}

TEST(UIButtonClickAnimation, HaltAndHornStayLargeAfterTheirFirstPress) {
    struct Case {
        const char* name;
        float rest;
    } cases[] = {{"Horn", 1.5f}, {"Halt", 1.2f}, {"Brake", 1.f}};
    for (const Case& c : cases) {
        EngineHarness h;
        kv::GameObject* o = h.Make(c.name);
        auto* a = o->AddComponent<UIButtonClickAnimation>();
        h.Frames(1);
        a->OnPointerDown({});
        // No frame runs between the press and this check, so the shrink must be immediate. The
        // release gets half a second, because it is eased.
        EXPECT_FLOAT_EQ(o->transform().localScale.x, 0.8f) << c.name;
        a->OnPointerUp({});
        h.Seconds(0.5);
        EXPECT_NEAR(o->transform().localScale.x, c.rest, 1e-4) << c.name;
        a->OnPointerDown({});
        EXPECT_NEAR(o->transform().localScale.x, c.rest - 0.2f, 1e-4) << c.name;
    }
}

TEST(BtnEffect, PulsesUntilSwitchedOffAndKeepsWhereItStopped) {
    EngineHarness h;
    kv::GameObject* o = h.Make("Pulse");
    auto* e = o->AddComponent<BtnEffect>();
    e->mf_size = 1.2f;
    // Set after AddComponent, so the pulse has to begin in the frames that follow and not while
    // the component is being created.
    e->mb_IsStartOnAwake = true;
    h.Seconds(0.5);
    const float mid = o->transform().localScale.x;
    EXPECT_GT(mid, 1.f);
    EXPECT_LT(mid, 1.2f);
    h.Seconds(0.5);
    EXPECT_NEAR(o->transform().localScale.x, 1.2f, 0.01f);
    h.Seconds(0.6);
    // About 1.6 s in, past the peak seen near 1 s. The scale is then compared with its value at
    // this very moment, so the pulse may neither run on nor snap back to 1.
    e->BtnEffectOff();
    const float stopped = o->transform().localScale.x;
    h.Seconds(0.5);
    EXPECT_FLOAT_EQ(o->transform().localScale.x, stopped);
}

TEST(MoveEffectHandler, SlidesInFromTheSamePlaceEveryTime) {
    EngineHarness h;
    kv::GameObject* o = h.Make("Panel");
    // Switched off during setup, so that the position and the mode are in place before the panel
    // is first shown.
    o->SetActive(false);
    o->transform().localPosition = {100, 50, 0};
    auto* m = o->AddComponent<MoveEffectHandler>();
    m->_moveMode = eMOVE_MODE::Left;
    m->moveTime = 0.5f;
    m->defaultValue = 1000;
    o->SetActive(true);
    // The second pass starts with the panel at x = 300. Arriving at 100 again shows that the slide
    // ends at _InitialPosition and not wherever the panel stood when it was shown.
    for (int show = 0; show < 2; ++show) {
        h.Frames(1);
        EXPECT_LT(o->transform().localPosition.x, 100.f) << "show " << show;
        h.Seconds(1);
        EXPECT_NEAR(o->transform().localPosition.x, 100.f, 0.01f) << "show " << show;
        EXPECT_EQ(m->_InitialPosition, kv::Vec3(100, 50, 0));
        o->SetActive(false);
        o->transform().localPosition = {300, 50, 0};  // wherever it was left
        o->SetActive(true);
    }
}

TEST(ScaleEffectHandler, PopsUpFromNothingAndRocks) {
    EngineHarness h;
    kv::GameObject* o = h.Make("Badge");
    kv::GameObject* animated = h.Make("Glow");
    auto* animator = animated->AddComponent<ButtonAnimation>();
    auto* s = o->AddComponent<ScaleEffectHandler>();
    s->scaleTime = 0.5f;
    s->NeedLoopAnim = true;
    s->myAnimator = animator;
    // The object was already active when the component was added; switching it off and on starts
    // the effect anew with the fields above filled in.
    o->SetActive(false);
    o->SetActive(true);
    // The animator is held off while the badge grows, and must be back on once the 0.5 s pop is
    // over.
    EXPECT_FALSE(animator->enabled());
    h.Frames(1);
    EXPECT_LT(o->transform().localScale.x, 1.f);
    h.Seconds(0.6);
    EXPECT_NEAR(o->transform().localScale.x, 1.f, 1e-4);
    EXPECT_TRUE(animator->enabled());
    h.Frames(23);  // one second after it was shown: the first rock is at its far end
    float z = o->transform().localEulerAngles().z;
    // The angle may be reported as 350 instead of -10; this brings it into the range up to 180
    // before comparing.
    if (z > 180.f) z -= 360.f;
    EXPECT_NEAR(z, -10.f, 1.f);
}

// Sizes up to 1280 are multiplied by width / 1280 and end as whole numbers: 30 on 1000 gives 23.4,
// so 23. Anything larger is returned as it is, hence 1280 becomes 1920 on a 1920 screen but 1281
// stays 1281.
TEST(GUIClickEvent, FontsScaleWithTheScreenWidth) {
    struct Case {
        int size, width, expected;
    } cases[] = {{40, 1920, 60},     {40, 1280, 40},     {24, 1280, 24},    {30, 1000, 23},
                 {1280, 1920, 1920}, {1281, 1920, 1281}, {5000, 640, 5000}, {0, 1920, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GUIClickEvent::ScaledFontSize(c.size, c.width), c.expected)
            << c.size << " on " << c.width;
}

TEST(GUIClickEvent, ATouchClicksOnlyWhileSomethingClickableShows) {
    EngineHarness h;
    kv::GameObject* root = h.Make("UI");
    kv::GameObject* board = h.Make("BOARD", root);
    board->AddComponent<kv::Image>();
    kv::GameObject* bg = h.Make("Back", root);
    bg->setTag("BG");
    bg->AddComponent<kv::Image>();
    kv::GameObject* audio = h.Make("AudioEffect", root);
    auto* click = audio->AddComponent<kv::AudioSource>();
    click->clip = "click";
    // The source must stay silent until a touch starts it, or isPlaying() would report a click
    // that no finger caused.
    click->playOnAwake = false;
    h.Make("Listener", root)->AddComponent<GUIClickEvent>();
    h.Frames(1);
    // Whether the click started on the frame the finger landed (a click is short).
    auto tap = [&](int finger) {
        h.engine().input().InjectTouch(finger, kv::TouchPhase::Began, {10, 10});
        h.Frames(1);
        const bool clicked = click->isPlaying();
        h.engine().input().InjectTouch(finger, kv::TouchPhase::Ended, {10, 10});
        h.Frames(1);
        return clicked;
    };
    EXPECT_FALSE(tap(0));  // only a board and a background showing
    kv::GameObject* button = h.Make("Play", root);
    button->AddComponent<kv::Image>();
    auto* listener = h.world().FindObjectOfType<GUIClickEvent>();
    listener->setEnabled(false);
    listener->setEnabled(true);  // picks up the new image
    // The board and the BG-tagged image are in the list beside the button, although the first tap
    // showed that those two alone do not make a touch click.
    EXPECT_EQ(listener->_textures.size(), 3u);
    EXPECT_TRUE(tap(1));
}

}  // namespace
}  // namespace kovalane
