// The driving screen's floating messages sit on a dark pill and never lie
// over the speed box: as a message rises towards it, the message and its
// pill fade out first, on every window shape.

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/UiSystem.h"
#include "game/run/GamePlayManager.h"
#include "game/ui/FloatingMessageBacking.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

// With the ceiling at 700 and 10 kept clear, a message is gone once its top reaches 690, and it is
// still fully opaque up to 650. In between the opacity is the remaining distance over 40: (690 -
// 670) / 40 = 0.5 and 1 / 40 = 0.025.
TEST(FloatingMessageBacking, OpacityFadesOverTheDistanceBelowTheCeiling) {
    struct Case {
        float top, opacity;
    } cases[] = {{500, 1}, {650, 1}, {670, 0.5f}, {689, 0.025f}, {690, 0}, {760, 0}};
    for (const Case& c : cases)  // ceiling at 700, clear by 10, fading over 40
        EXPECT_NEAR(FloatingMessageBacking::Opacity(c.top, 700, 10, 40), c.opacity, 1e-4f) << c.top;
    // A fade distance of zero leaves no ramp to divide by, so the opacity steps at 690: 600 is
    // opaque, 695 is gone.
    EXPECT_EQ(FloatingMessageBacking::Opacity(600, 700, 10, 0), 1.f) << "no fade: clear or not";
    EXPECT_EQ(FloatingMessageBacking::Opacity(695, 700, 10, 0), 0.f);
    // Characters, not bytes, set the width.
    EXPECT_FLOAT_EQ(FloatingMessageBacking::WidthFor("ab", 30, 10),
                    FloatingMessageBacking::WidthFor("\xc3\xa9\xc3\xa9", 30, 10));
}

// Rectangles are x, y, width, height, and must overlap on both axes by more than one unit. With a
// spanning 0 to 100, a b starting at 99 does not count, while one starting at 98 does.
bool Overlap(const kv::Vec4& a, const kv::Vec4& b) {
    return a.x + a.z - 1 > b.x && b.x + b.z - 1 > a.x && a.y + a.w - 1 > b.y && b.y + b.w - 1 > a.y;
}

TEST(FloatingMessageBacking, AMessageRisesOnItsPillAndIsGoneBeforeTheSpeedBox) {
    kv::testing::EngineHarness h{KV_CONTENT_DIR};
    ASSERT_TRUE(kv::Scenes::Load("FreeMode-Unlimited"));
    h.Frames(3);
    GamePlayManager* gm = GamePlayManager::Instance();
    ASSERT_NE(gm, nullptr);
    kv::GameObject* words = h.world().FindByPath("GamePlayUICanvas/WarningText", true);
    kv::GameObject* pillObject = h.world().FindByPath("GamePlayUICanvas/MessageBacking", true);
    kv::GameObject* speed = h.world().FindByPath("GamePlayUICanvas/SpeedPanel", true);
    ASSERT_TRUE(words && pillObject && speed);
    kv::Image* pill = pillObject->GetComponent<kv::Image>();
    kv::Text* text = words->GetComponent<kv::Text>();
    EXPECT_FALSE(pill->enabled()) << "no words, no pill";
    kv::UiSystem& ui = h.engine().ui();
    // The scene is loaded once for all three sizes, so each pass must end with the pill off for
    // the next message to start afresh.
    for (const auto& [w, hgt] :
         {std::pair{1280, 800}, std::pair{2400, 1080}, std::pair{800, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        kv::Screen::SetSize(w, hgt);
        gm->SetWarningText("+250 Coins", kv::Color{1, 1, 0, 1}, 0);
        h.Frames(1);
        EXPECT_TRUE(pill->enabled()) << "the message stands on its pill";
        EXPECT_GT(text->color.a, 0.9f);
        bool faded = false;
        for (int f = 0; f < 85; ++f) {  // the rise, until the message is cleared
            h.Frames(1);
            // Laid out again after each frame, at the size given to Screen, so both rectangles
            // belong to the message's current height.
            ui.Layout(w, hgt);
            kv::Vec4 p, s;
            ASSERT_TRUE(ui.WindowRect(*pillObject, &p) && ui.WindowRect(*speed, &s));
            const bool over = Overlap(p, s);
            if (over) {
                EXPECT_EQ(text->color.a, 0.f) << "frame " << f << ": over the speed box";
                EXPECT_FALSE(pill->enabled()) << "frame " << f;
            }
            // Latched, because the fade may finish on any frame of the rise. Without it the test
            // would also pass for a message that never climbed near the speed box.
            faded = faded || text->color.a == 0.f;
        }
        EXPECT_TRUE(faded) << "a message that rises fades before the top";
        h.Frames(10);
        EXPECT_FALSE(pill->enabled()) << "cleared: the pill goes with the words";
    }
}

}  // namespace
}  // namespace kovalane
