/*
 * Tests that a seed fixes the sequence and that ranges keep to their bounds. Integer ranges leave
 * out the upper end, while float ranges may reach it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

TEST(Random, SameSeedGivesSameSequence) {
    kv::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        auto x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        // Differences are gathered over all 100 draws, since a single equal draw would prove
        // nothing.
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeStaysInsideAndCoversIt) {
    kv::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values are -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range
    // A reversed range gives its first argument.
    EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(Random, FloatRangeIsInclusive) {
    kv::Random r(9);
    for (int i = 0; i < 1000; ++i) {
        float v = r.Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        float u = r.Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LT(u, 1.f);
    }
}
