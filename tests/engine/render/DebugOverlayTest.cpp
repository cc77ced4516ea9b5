/*
 * Checks the history of frame times and the debug overlay that shows them. RecordFrame feeds times
 * in, Text joins them with the render figures, the lines set by name and the lines the providers
 * add, and Draw turns the result into interface commands once the overlay is toggled on. Lines and
 * providers are static, shared by every overlay in the process, so a test that adds some has to
 * take them away again. ResetStatics drops the lines but keeps the providers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/internal/DebugOverlay.h"
#include "engine/render/internal/FrameTimeHistory.h"
#include "engine/render/internal/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiDrawList.h"

namespace {

TEST(FrameTimeHistory, PercentilesOverTheLastFramesOnly) {
    kv::FrameTimeHistory h(100);
    EXPECT_EQ(h.Percentile(99), 0) << "empty";
    for (int i = 0; i < 50; ++i) h.Add(1.0);  // slow frames that will roll out
    // A hundred more frames fill the whole capacity and push the 1.0 s ones out; if one stayed,
    // the 100th percentile below would be 1.0 and not 0.1.
    for (int i = 1; i <= 100; ++i) h.Add(i * 0.001);
    EXPECT_EQ(h.size(), 100u);
    EXPECT_DOUBLE_EQ(h.last(), 0.1);
    // With 100 samples of 0.001 to 0.1 the percentile is a rank: 50 gives the 50th, 0.05, and 99
    // the 99th, 0.099. 0 gives the smallest, and 150 is held to the largest.
    const std::pair<double, double> cases[] = {
        {50, 0.05}, {99, 0.099}, {100, 0.1}, {0, 0.001}, {150, 0.1}};
    for (auto [p, expected] : cases) EXPECT_DOUBLE_EQ(h.Percentile(p), expected) << p;
    EXPECT_DOUBLE_EQ(kv::FrameTimeHistory::Percentile({5, 1, 3}, 99.9), 5);
}

TEST(DebugOverlay, ShowsTheFiguresAndTheGamesLines) {
    kv::DebugOverlay overlay;
    for (int i = 0; i < 299; ++i) overlay.RecordFrame(0.010);
    // One slow frame in 300 lies beyond the 99th percentile, so p99 stays at 10 ms while the
    // latest frame reads 50 ms.
    overlay.RecordFrame(0.050);
    kv::RenderStats stats;
    stats.drawCalls = 12;
    stats.triangles = 48000;
    kv::OverlayFrameInfo info{3, 1, "Level_3"};
    kv::DebugOverlay::SetLine("train", "speed 64");
    const std::string text = overlay.Text(info, stats);
    for (const char* part :
         {"frame 50.00 ms", "p99 10.00 ms", "fixed steps 3", "dropped 1", "draw calls 12",
          "triangles 48000", "scene Level_3", "train: speed 64"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    kv::DebugOverlay::ClearLine("train");
    EXPECT_EQ(overlay.Text(info, stats).find("train:"), std::string::npos);

    kv::UiDrawList list;
    overlay.Draw(list, info, stats, 1280, 800);
    EXPECT_TRUE(list.commands.empty()) << "hidden until F3";
    overlay.Toggle();
    overlay.Draw(list, info, stats, 1280, 800);
    ASSERT_GE(list.commands.size(), 5u);
    EXPECT_EQ(list.commands[0].shape, kv::UiShape::RoundedRectangle);
    for (const auto& c : list.commands) {
        EXPECT_GE(c.rect.x, 0);
        // The fourth part of rect is the height, so y + w is the bottom edge.
        EXPECT_LE(c.rect.y + c.rect.w, 800) << "inside the window";
    }
}

TEST(DebugOverlay, AFreshGameStartsWithoutTheLastGamesLines) {
    kv::DebugOverlay::SetLine("run", "crashed");
    kv::TypeRegistry::Get().ResetStatics();
    EXPECT_TRUE(kv::DebugOverlay::Lines().empty());
}

TEST(DebugOverlay, ProvidersAreAskedEachTimeInTheOrderAddedAndOutliveAFreshGame) {
    kv::DebugOverlay overlay;
    kv::RenderStats stats;
    kv::OverlayFrameInfo info{1, 0, "Line"};
    int asked = 0;
    // The lambda holds a reference to the local counter, so it has to be replaced or removed
    // before this test returns.
    kv::DebugOverlay::AddLineProvider("test-first", [&](kv::OverlayLines& out) {
        ++asked;
        out.emplace_back("first", "a" + std::to_string(asked));
    });
    kv::DebugOverlay::AddLineProvider(
        "test-second", [](kv::OverlayLines& out) { out.emplace_back("second", "b"); });
    std::string text = overlay.Text(info, stats);
    EXPECT_LT(text.find("first: a1"), text.find("second: b")) << text;
    EXPECT_NE(overlay.Text(info, stats).find("first: a2"), std::string::npos) << "asked again";

    // The same name replaces; a fresh game keeps the providers (they are code).
    kv::DebugOverlay::AddLineProvider(
        "test-first", [](kv::OverlayLines& out) { out.emplace_back("first", "z"); });
    kv::TypeRegistry::Get().ResetStatics();
    text = overlay.Text(info, stats);
    EXPECT_NE(text.find("first: z"), std::string::npos) << text;
    EXPECT_EQ(text.find("first: a"), std::string::npos) << text;

    // Hidden, the overlay draws nothing and asks nobody.
    kv::UiDrawList list;
    const int before = asked;
    overlay.Draw(list, info, stats, 1280, 800);
    EXPECT_EQ(asked, before);

    // A reset does not drop providers, so without these calls they would add their lines to the
    // overlays of later tests.
    kv::DebugOverlay::RemoveLineProvider("test-first");
    kv::DebugOverlay::RemoveLineProvider("test-second");
    text = overlay.Text(info, stats);
    EXPECT_EQ(text.find("first:"), std::string::npos) << text;
    EXPECT_EQ(text.find("second:"), std::string::npos) << text;
}

}  // namespace
