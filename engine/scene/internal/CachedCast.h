#pragma once
// A dynamic_cast that remembers, per concrete type, where (or whether) the
// wanted type sits inside it.
//
// Finding components by type is the engine's commonest question, and a
// failed dynamic_cast is dear: it walks the whole base chain comparing type
// names. A run meets the same few dozen concrete types millions of times, so
// each target type keeps a small table by concrete type: "not a T", or the
// offset of the T inside the complete object, which is fixed for a given
// concrete type. The table is only a shortcut: a slot taken by another type
// is worked out again with a real cast.
//
// Components live on the game's one thread; so do these tables.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace kv::scene_internal {

template <class T, class From>
T* CachedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>);
    if (!from) return nullptr;
    struct Verdict {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from the complete object to its T
        bool isT = false;
    };
    static Verdict table[64];
    const std::type_info& type = typeid(*from);
    Verdict& v = table[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & 63];
    // The complete object's address comes cheap: it is written in the vtable.
    const auto complete =
        reinterpret_cast<std::uintptr_t>(dynamic_cast<const volatile void*>(from));
    if (v.type != &type) {
        T* t = dynamic_cast<T*>(from);
        v.type = &type;
        v.isT = t != nullptr;
        v.offset = t ? std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(t) - complete) : 0;
        return t;
    }
    return v.isT ? reinterpret_cast<T*>(complete + std::uintptr_t(v.offset)) : nullptr;
}

}  // namespace kv::scene_internal
