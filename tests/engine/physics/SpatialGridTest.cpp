// The broadphase grid under an endless line: volumes are laid ever further
// along and taken away behind, as the pattern chain does. The grid must stay
// the size of what is in it, and answer queries exactly as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/physics/internal/SpatialGrid.h"

namespace kv::physics {
namespace {

Aabb BoxAt(float z) {
    return Aabb{Vec3(-3, 0, z), Vec3(3, 4, z + 6)};
}

TEST(SpatialGrid, ALineLaidEverFurtherDoesNotLeaveCellsBehind) {
    SpatialGrid grid(8.f);
    constexpr int kLive = 40;  // volumes in play at once, as a few patterns hold
    std::size_t most = 0;
    for (int i = 0; i < 200000; ++i) {
        grid.Insert(i, BoxAt(i * 10.f));
        if (i >= kLive) grid.Remove(i - kLive, BoxAt((i - kLive) * 10.f));
        most = std::max(most, grid.cellCount());
    }
    // 40 volumes 10 m apart touch about a hundred 8 m cells; without dropping the
    // emptied ones the grid would hold a quarter of a million.
    EXPECT_LT(most, 1000u);
    std::set<int> seen;
    grid.Query(BoxAt(199990 * 10.f), [&](int id) { seen.insert(id); });
    EXPECT_EQ(seen, std::set<int>({199990}));
    seen.clear();
    grid.Query(BoxAt(150000 * 10.f), [&](int id) { seen.insert(id); });
    EXPECT_TRUE(seen.empty());
}

TEST(SpatialGrid, ACellSwitchedOffAndOnAgainAnswersTheSame) {
    SpatialGrid grid(8.f);
    for (int i = 0; i < 50; ++i) grid.Insert(i, BoxAt(i * 3.f));
    std::vector<int> before;
    grid.Query(Aabb{Vec3(-10, -1, 0), Vec3(10, 5, 160)}, [&](int id) { before.push_back(id); });
    // Take half away and lay far more elsewhere, so the table compacts.
    for (int i = 0; i < 50; i += 2) grid.Remove(i, BoxAt(i * 3.f));
    for (int i = 0; i < 5000; ++i) {
        grid.Insert(1000 + i, BoxAt(10000.f + i * 10.f));
        grid.Remove(1000 + i, BoxAt(10000.f + i * 10.f));
    }
    for (int i = 0; i < 50; i += 2) grid.Insert(i, BoxAt(i * 3.f));
    std::set<int> after;
    grid.Query(Aabb{Vec3(-10, -1, 0), Vec3(10, 5, 160)}, [&](int id) { after.insert(id); });
    EXPECT_EQ(after, std::set<int>(before.begin(), before.end()));
}

// The moving-volume grid is emptied and refilled every step. Whatever the
// table went through before (grown, compacted), a reset leaves nothing behind
// and the refill answers as a fresh grid would.
TEST(SpatialGrid, AResetLeavesNothingOfTheLastStep) {
    SpatialGrid grid(8.f);
    for (int round = 0; round < 6; ++round) {
        // Rounds alternate a crowded step (the table grows) and a sparse one.
        const int count = round % 2 == 0 ? 3000 : 20;
        const float at = float(round) * 100000.f;
        grid.Reset();
        for (int i = 0; i < count; ++i) grid.Insert(i, BoxAt(at + float(i) * 10.f));
        EXPECT_EQ(grid.cellCount() >= std::size_t(count), true);
        std::set<int> seen;
        grid.Query(BoxAt(at + 100.f), [&](int id) { seen.insert(id); });
        EXPECT_EQ(seen, std::set<int>({10})) << "round " << round;
        seen.clear();
        // Where the previous round was: empty now.
        if (round > 0) grid.Query(BoxAt(at - 100000.f + 100.f), [&](int id) { seen.insert(id); });
        EXPECT_TRUE(seen.empty()) << "round " << round;
    }
    SpatialGrid fresh(8.f);
    for (int i = 0; i < 20; ++i) fresh.Insert(i, BoxAt(500000.f + float(i) * 10.f));
    EXPECT_EQ(grid.cellCount(), fresh.cellCount());
}

// A collider of 3.4e38 metres, or one flung that far, used to overflow the
// integer cell (undefined) and land in one arbitrary cell. Held to the grid's
// edge it spans too many cells and goes on the side list of oversized volumes.
TEST(SpatialGrid, HugeOrBrokenVolumesGoOnTheSideListAndAreStillFound) {
    SpatialGrid grid(8.f);
    const float huge = std::numeric_limits<float>::max();
    grid.Insert(1, Aabb{Vec3(-huge, -1, -1), Vec3(huge, 1, 1)});
    grid.Insert(2, Aabb{Vec3(1e30f, 0, 0), Vec3(1e30f + 1, 1, 1)});  // far away, not large
    grid.Insert(3, BoxAt(0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    grid.Insert(4, Aabb{Vec3(nan, nan, nan), Vec3(nan, nan, nan)});
    EXPECT_NE(std::find(grid.oversized().begin(), grid.oversized().end(), 1),
              grid.oversized().end());
    std::set<int> seen;
    grid.Query(BoxAt(0), [&](int id) { seen.insert(id); });
    EXPECT_TRUE(seen.count(3));
    EXPECT_FALSE(seen.count(2)) << "a volume far away is not near the origin";
    grid.Remove(1, Aabb{Vec3(-huge, -1, -1), Vec3(huge, 1, 1)});
    grid.Remove(4, Aabb{Vec3(nan, nan, nan), Vec3(nan, nan, nan)});
    EXPECT_TRUE(grid.oversized().empty());
}

}  // namespace
}  // namespace kv::physics
