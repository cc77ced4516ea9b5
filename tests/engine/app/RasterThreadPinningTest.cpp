// Which core each software rasteriser thread is held to.

#include <gtest/gtest.h>

#include "engine/app/platform/sdl/RasterThreadPinning.h"

namespace {

using Pinning = kv::RasterThreadPinning;

// Checks the choice of cores on made-up thread lists, then runs Apply on this very process. Plan
// takes the threads whose name is "llvmpipe-" followed by digits alone, in list order, and deals
// the given cores out in turn. With cores 0 and 1 the third rasteriser, 104, starts again at core
// 0.
TEST(RasterThreadPinning, EachRasteriserGetsACoreOfItsOwnAndOtherThreadsAreLeftAlone) {
    const std::vector<Pinning::Thread> threads = {
        {100, "kovalane"},   {101, "llvmpipe-0"}, {102, "llvmpipe-1"},  {103, "kovalan:disk$0"},
        {104, "llvmpipe-2"}, {105, "llvmpipe-"},  {106, "llvmpipe-1x"}, {107, "xllvmpipe-0"},
    };
    struct Case {
        const char* what;
        std::vector<int> cpus;
        std::vector<std::pair<int, int>> pins;  // tid, cpu
    };
    const Case cases[] = {
        {"two cores given, 0 and 1", {0, 1}, {{101, 0}, {102, 1}, {104, 0}}},
        {"the cores given, not the first ones", {4, 9, 12}, {{101, 4}, {102, 9}, {104, 12}}},
        {"one core: all on it", {3}, {{101, 3}, {102, 3}, {104, 3}}},
        {"no core known: nothing pinned", {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Pinning::Pin> plan = Pinning::Plan(threads, c.cpus);
        // The loop below indexes c.pins by the plan's size, so a difference in length has to stop
        // the test here.
        ASSERT_EQ(plan.size(), c.pins.size()) << c.what;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].tid, c.pins[i].first) << c.what;
            EXPECT_EQ(plan[i].cpu, c.pins[i].second) << c.what;
        }
    }
}

TEST(RasterThreadPinning, AProcessWithoutRasteriserThreadsPinsNothing) {
    // This test program has no GL context, so no driver threads to find.
    EXPECT_EQ(Pinning::Apply(), 0);
}

}  // namespace
