// Size classes of 16 bytes up to 512; larger requests go to the global heap.
// Blocks are cut from 64 KiB chunks that are never given back: a scene's
// worth of objects comes and goes every load, and the next load reuses the
// same memory, packed tightly enough that stepping them stays in cache.
// Under AddressSanitizer the pool steps aside, so a use after free is still
// caught at the line that does it.

#include "engine/core/BlockPool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace kv {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBypass = true;
#else
constexpr bool kBypass = false;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxBlock = 512;
constexpr std::size_t kClasses = kMaxBlock / kGranule;
constexpr std::size_t kChunkSize = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadLists {
    FreeBlock* free[kClasses] = {};
    char* bump = nullptr;
    char* bumpEnd = nullptr;
};

thread_local ThreadLists t_lists;

// Every chunk stays reachable from here for the life of the process: blocks
// outlive the thread that cut them.
std::mutex g_chunkMutex;
std::vector<void*>* g_chunks = nullptr;

void NewChunk(ThreadLists& lists) {
    void* chunk = ::operator new(kChunkSize, std::align_val_t(kGranule));
    {
        std::lock_guard lock(g_chunkMutex);
        if (!g_chunks) g_chunks = new std::vector<void*>();
        g_chunks->push_back(chunk);
    }
    lists.bump = static_cast<char*>(chunk);
    lists.bumpEnd = lists.bump + kChunkSize;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (kBypass || size > kMaxBlock) return ::operator new(size);
    if (size == 0) size = 1;
    const std::size_t index = (size - 1) / kGranule;
    ThreadLists& lists = t_lists;
    if (FreeBlock* b = lists.free[index]) {
        lists.free[index] = b->next;
        return b;
    }
    const std::size_t blockSize = (index + 1) * kGranule;
    if (static_cast<std::size_t>(lists.bumpEnd - lists.bump) < blockSize) NewChunk(lists);
    void* block = lists.bump;
    lists.bump += blockSize;
    return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (kBypass || size > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    if (size == 0) size = 1;
    const std::size_t index = (size - 1) / kGranule;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = t_lists.free[index];
    t_lists.free[index] = b;
}

}  // namespace kv
