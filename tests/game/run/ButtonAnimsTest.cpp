/*
 * Assembles a small pause panel by hand and takes it through one show and one hide. The run
 * controller switches the layer, the panel's animations run, and the canvas, backdrop and button
 * scale are read back.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/run/ButtonAnims.h"
#include "game/train/DriveFixture.h"
#include "game/ui/MoveUIBase.h"

namespace kovalane::testing {
namespace {

TEST(ButtonAnims, APanelPlaysItsElementsInAndOutWithItsBackdrop) {
    EngineHarness h;
    kv::GameObject* panel = h.Make("PausePopUp");
    // The panel is put together while inactive, so blackScreen and _blackTexture are already set
    // when it is switched on below.
    panel->SetActive(false);
    panel->AddComponent<kv::Canvas>();
    kv::GameObject* backdrop = h.Make("Black", panel);
    auto* black = backdrop->AddComponent<kv::Image>();
    kv::GameObject* button = h.Make("Resume", panel);
    button->AddComponent<kv::Image>();
    auto* element = button->AddComponent<MoveUIBase>();
    element->popup = true;
    element->time = 0.5f;
    kv::GameObject* hidden = h.Make("Hidden", panel);
    hidden->SetActive(false);
    hidden->AddComponent<kv::Image>();
    hidden->AddComponent<MoveUIBase>();
    auto* anims = panel->AddComponent<ButtonAnims>();
    anims->blackScreen = true;
    anims->_blackTexture = black;
    panel->SetActive(true);
    EXPECT_EQ(anims->_buttons.size(), 2u);  // inactive elements belong to the panel too

    GamePlayManager* gm = MakeRunController(h);
    gm->SetVisibleLayer(&panel->transform());
    anims->CallAllAnims();
    EXPECT_TRUE(panel->GetComponent<kv::Canvas>()->enabled());
    EXPECT_TRUE(backdrop->activeSelf());
    // 0.6 s outlasts the element's 0.5 s, so the button must have settled at full scale.
    h.Seconds(0.6);
    EXPECT_NEAR(button->transform().localScale.x, 1.f, 1e-3);
    gm->SetInviisbleLayer(&panel->transform());
    // No frame runs before the checks, so canvas and backdrop must be off at once.
    anims->ReverseAll();
    EXPECT_FALSE(panel->GetComponent<kv::Canvas>()->enabled());
    EXPECT_FALSE(backdrop->activeSelf());
}

}  // namespace
}  // namespace kovalane::testing
