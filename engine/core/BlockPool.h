#pragma once
// Small blocks for things made and unmade by the thousand in one frame
// (objects and components of a scene load, a prefab burst). Each thread keeps
// its own free lists, so no lock is taken; a block freed on another thread
// than the one that made it simply joins that thread's lists.

#include <cstddef>
#include <new>

namespace kv {

class BlockPool {
public:
    static void* Allocate(std::size_t size);
    /// size must be the size given to Allocate (sized delete passes it).
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace kv

/// Class-level operators that take the class's instances from BlockPool.
/// Over-aligned types bypass it.
#define KV_POOLED_ALLOCATION                                                               \
    static void* operator new(std::size_t size) {                                          \
        return ::kv::BlockPool::Allocate(size);                                            \
    }                                                                                      \
    static void operator delete(void* p, std::size_t size) noexcept {                      \
        ::kv::BlockPool::Free(p, size);                                                    \
    }                                                                                      \
    static void* operator new(std::size_t size, std::align_val_t al) {                     \
        return ::operator new(size, al);                                                   \
    }                                                                                      \
    static void operator delete(void* p, std::size_t size, std::align_val_t al) noexcept { \
        ::operator delete(p, size, al);                                                    \
    }
