// The dip through black between scenes: how dark each drawn frame is, and
// that it never lingers or shows where no scene changed.

#include <gtest/gtest.h>

#include "engine/app/internal/SceneFade.h"
#include "engine/ui/UiDrawList.h"

namespace {

using kv::SceneFade;

constexpr double kFrame = 1.0 / 60.0;

// Frames of `building` at 60 a second from `t`; returns the time after them.
double Frames(SceneFade& fade, long long switches, bool building, double t, int frames) {
    for (int i = 0; i < frames; ++i) fade.Update(switches, building, t += kFrame);
    return t;
}

TEST(SceneFade, TheFirstSceneAppearsWithoutAFade) {
    SceneFade fade;
    fade.Update(1, false, 0.0);
    Frames(fade, 1, false, 0.0, 3);
    EXPECT_EQ(fade.darkness(), 0.f);
    kv::UiDrawList list;
    fade.Draw(list, 800, 480);
    EXPECT_TRUE(list.commands.empty());
}

TEST(SceneFade, ANewSceneStartsBlackAndClearsWithinTheFadeIn) {
    SceneFade fade;
    fade.Update(1, false, 0.0);
    fade.Update(2, false, kFrame);  // a plain load switched in at the end of this frame
    EXPECT_EQ(fade.darkness(), 1.f);
    kv::UiDrawList list;
    fade.Draw(list, 1280, 800);
    ASSERT_EQ(list.commands.size(), 1u);
    const kv::UiDrawCommand& veil = list.commands[0];
    EXPECT_EQ(veil.rect, kv::Vec4(0, 0, 1280, 800));
    EXPECT_EQ(veil.color, kv::Vec4(0, 0, 0, 1));

    double t = Frames(fade, 2, false, kFrame, 6);
    EXPECT_GT(fade.darkness(), 0.f);
    EXPECT_LT(fade.darkness(), 1.f);
    const int inFrames = static_cast<int>(SceneFade::kInSeconds / kFrame) + 1;
    t = Frames(fade, 2, false, t, inFrames);
    EXPECT_EQ(fade.darkness(), 0.f);
    list.Clear();
    fade.Draw(list, 1280, 800);
    EXPECT_TRUE(list.commands.empty());
}

// A reload of the same scene is a change too: the switch count moves.
TEST(SceneFade, AReloadFadesAsAnyLoadDoes) {
    SceneFade fade;
    fade.Update(4, false, 0.0);
    fade.Update(5, false, kFrame);
    EXPECT_EQ(fade.darkness(), 1.f);
}

TEST(SceneFade, ABuildDarkensTheOldSceneThenTheNewOneClears) {
    SceneFade fade;
    fade.Update(1, false, 0.0);
    double t = Frames(fade, 1, true, 0.0, 6);
    const float partway = fade.darkness();
    EXPECT_GT(partway, 0.f);
    EXPECT_LT(partway, 1.f);
    t = Frames(fade, 1, true, t, static_cast<int>(SceneFade::kOutSeconds / kFrame) + 1);
    EXPECT_EQ(fade.darkness(), 1.f);  // held black while the build lasts
    t = Frames(fade, 1, true, t, 30);
    EXPECT_EQ(fade.darkness(), 1.f);
    fade.Update(2, false, t += kFrame);
    EXPECT_EQ(fade.darkness(), 1.f);
    Frames(fade, 2, false, t, static_cast<int>(SceneFade::kInSeconds / kFrame) + 1);
    EXPECT_EQ(fade.darkness(), 0.f);
}

// A build that fails leaves the old scene: it must come back, not stay dark.
TEST(SceneFade, AFailedBuildClearsAgain) {
    SceneFade fade;
    fade.Update(1, false, 0.0);
    double t = Frames(fade, 1, true, 0.0, 30);
    ASSERT_EQ(fade.darkness(), 1.f);
    Frames(fade, 1, false, t, static_cast<int>(SceneFade::kInSeconds / kFrame) + 1);
    EXPECT_EQ(fade.darkness(), 0.f);
}

// A long stall (a slow load, the window in the background) is one step at most,
// so the player still sees the new scene come out of black.
TEST(SceneFade, AStallDoesNotSkipTheFade) {
    SceneFade fade;
    fade.Update(1, false, 0.0);
    fade.Update(2, false, 0.1);
    fade.Update(2, false, 5.0);
    EXPECT_GT(fade.darkness(), 0.f);
}

}  // namespace
