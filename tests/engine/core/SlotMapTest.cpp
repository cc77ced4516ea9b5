/*
 * Tests a map from ids to pointers it is given. An id pairs a slot index with a generation, and
 * both must match, so an old id finds nothing after its slot is reused. Generations come from one
 * process-wide counter, which also keeps ids of different maps apart.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/SlotMap.h"

namespace kv {
namespace {

TEST(SlotMap, InsertGetRemoveAndReuse) {
    int a = 1, b = 2, c = 3;
    SlotMap<int> map;
    HandleId ia = map.Insert(&a), ib = map.Insert(&b);
    EXPECT_EQ(map.Get(ia), &a);
    EXPECT_EQ(map.Get(ib), &b);
    EXPECT_EQ(map.Count(), 2u);
    EXPECT_TRUE(map.Remove(ia));
    EXPECT_FALSE(map.Remove(ia)) << "removing twice";
    EXPECT_EQ(map.Count(), 1u);
    HandleId ic = map.Insert(&c);
    EXPECT_EQ(ic.index, ia.index) << "the freed slot is reused";
    EXPECT_EQ(map.Get(ia), nullptr) << "with a new generation";
    EXPECT_EQ(map.Get(ic), &c);
    EXPECT_EQ(map.Count(), 2u);
}

TEST(SlotMap, ForeignAndEmptyIdsResolveToNothing) {
    int a = 1;
    SlotMap<int> map, other;
    HandleId ia = map.Insert(&a);
    HandleId io = other.Insert(&a);
    EXPECT_EQ(io.index, ia.index);
    EXPECT_EQ(map.Get(io), nullptr) << "generations are process-wide";
    EXPECT_EQ(map.Get(HandleId{}), nullptr);
    // A genuine generation with an index past the end must be caught by a bounds check.
    EXPECT_EQ(map.Get(HandleId{999, ia.generation}), nullptr);
    EXPECT_FALSE(map.Remove(HandleId{999, 1}));
    EXPECT_FALSE(map.Remove(HandleId{}));
    EXPECT_EQ(map.Count(), 1u);
}

TEST(Handle, GenerationsNeverRepeatNorAreEmpty) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        std::uint32_t g = NextGeneration();
        EXPECT_NE(g, 0u);
        EXPECT_TRUE(seen.insert(g).second);
    }
    HandleId empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(static_cast<bool>(empty));
    HandleId a{3, 7}, b{7, 3};
    // Swapped fields would expose a packing that merely adds them, as 3 + 7 equals 7 + 3.
    EXPECT_NE(a.Packed(), b.Packed());
    EXPECT_NE(std::hash<HandleId>()(a), std::hash<HandleId>()(b));
}

}  // namespace
}  // namespace kv
