#pragma once
// Where a registered type's record is found from its C++ type.
namespace kv {
struct TypeInfo;
template <class T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
};
template <class T>
const TypeInfo* TypeOf() {
    return TypeSlot<T>::info;
}
}  // namespace kv
