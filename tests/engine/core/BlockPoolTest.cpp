/*
 * Tests a pool that hands out raw memory by size, both directly and through the class macro
 * KV_POOLED_ALLOCATION. Free takes the size again, so callers must pass the one they allocated
 * with. Blocks may be freed on another thread than the one that made them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/BlockPool.h"

namespace kv {
namespace {

TEST(BlockPool, BlocksAreAlignedDistinctAndWritable) {
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::set<void*> seen;
    // The sizes sit on and around 16 and 512, where an error in rounding would show.
    for (std::size_t size : {1, 8, 16, 17, 40, 168, 511, 512, 513, 4096}) {
        for (int i = 0; i < 50; ++i) {
            // All 500 blocks stay allocated until the end, so a repeated address means two owners
            // for one block.
            void* p = BlockPool::Allocate(size);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
            EXPECT_TRUE(seen.insert(p).second) << "handed out twice";
            std::memset(p, 0xAB, size);
            blocks.emplace_back(p, size);
        }
    }
    // Nothing written above overran into a neighbour.
    for (auto [p, size] : blocks) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        EXPECT_EQ(bytes[0], 0xAB);
        EXPECT_EQ(bytes[size - 1], 0xAB);
    }
    for (auto [p, size] : blocks) BlockPool::Free(p, size);
    BlockPool::Free(nullptr, 16);
}

TEST(BlockPool, BlocksFreedOnAnotherThreadAreSafe) {
    // An asynchronous load may build objects on a worker; the game thread
    // destroys them later.
    std::vector<void*> made;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) made.push_back(BlockPool::Allocate(48));
    });
    worker.join();
    for (void* p : made) std::memset(p, 1, 48);
    for (void* p : made) BlockPool::Free(p, 48);
    // Allocating the same size again after the frees exercises blocks that crossed threads.
    std::vector<void*> again;
    for (int i = 0; i < 1000; ++i) again.push_back(BlockPool::Allocate(48));
    for (void* p : again) std::memset(p, 2, 48);
    for (void* p : again) BlockPool::Free(p, 48);
}

struct alignas(64) WideThing {
    KV_POOLED_ALLOCATION
    char bytes[64];
};

TEST(BlockPool, OverAlignedTypesKeepTheirAlignment) {
    std::vector<WideThing*> things;
    for (int i = 0; i < 20; ++i) things.push_back(new WideThing());
    // The 16-byte alignment of plain blocks is not enough here. Twenty objects make it unlikely
    // that all land on 64 by chance.
    for (WideThing* t : things) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t) % 64, 0u);
    for (WideThing* t : things) delete t;
}

}  // namespace
}  // namespace kv
