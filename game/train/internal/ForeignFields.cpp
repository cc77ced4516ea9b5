/*
 * Each helper looks the member up by name in the component's registered type and then reads,
 * writes or invokes it through that entry. A null component, a missing type or an unknown name
 * gives the fallback or false.
 */
#include "game/train/internal/ForeignFields.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kovalane::detail {

bool ReadBoolField(const kv::Component* c, std::string_view field, bool fallback) {
    if (!c || !c->type()) return fallback;
    const kv::FieldInfo* f = c->type()->FindField(field);
    if (!f) return fallback;
    const kv::Value v = kv::ReadField(*f, c);
    // A registered field that isn't a bool also reads as the fallback.
    return v.IsBool() ? v.AsBool() : fallback;
}

bool WriteBoolField(kv::Component* c, std::string_view field, bool value) {
    if (!c || !c->type()) return false;
    const kv::FieldInfo* f = c->type()->FindField(field);
    if (!f) return false;
    std::string error;
    return kv::WriteField(*f, c, kv::Value(value), nullptr, &error);
}

bool CallMethod(kv::Component* c, std::string_view method) {
    if (!c || !c->type()) return false;
    const kv::MethodInfo* m = c->type()->FindMethod(method);
    // Methods with parameters are refused, because the call below passes an empty argument list.
    if (!m || m->arity != 0) return false;
    std::string error;
    return m->invoke(c, {}, nullptr, &error);
}

}  // namespace kovalane::detail
