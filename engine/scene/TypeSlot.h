#pragma once
// Where a registered type's record is found from its C++ type.

#include "engine/core/Forward.h"
namespace kv {
template <class T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
};
template <class T>
const TypeInfo* TypeOf() {
    return TypeSlot<T>::info;
}
}  // namespace kv
