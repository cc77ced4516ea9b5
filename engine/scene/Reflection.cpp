// The registry is filled by static initialisers before main runs and is read
// only afterwards. Types are looked up by their C++ class name, which is also
// the name content files and scenario steps use.

#include "engine/scene/Reflection.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kv {

// If two names share a number, the first one listed wins. The pointer is into this EnumInfo's own
// string, so it must not outlive it or a change to values.
const char* EnumInfo::NameOf(int v) const {
    for (const auto& [n, value] : values)
        if (value == v) return n.c_str();
    return nullptr;
}

// On failure *out is left untouched.
bool EnumInfo::ValueOf(std::string_view n, int* out) const {
    for (const auto& [name, value] : values)
        if (name == n) {
            *out = value;
            return true;
        }
    return false;
}

// The most derived type is searched first, so a field declared there hides a base field of the
// same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const FieldInfo* TypeInfo::FindStaticField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const FieldInfo& f : t->staticFields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const MethodInfo& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// An exact arity anywhere in the base chain beats a nearer method of the same name: asked for two
// arguments, a base's two-argument overload wins over the derived one-argument one. With no exact
// match the first of that name is returned, and its invoke then reports the wrong argument count.
const MethodInfo* TypeInfo::FindMethod(std::string_view n, int arity) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const MethodInfo& m : t->methods)
            if (m.name == n && m.arity == arity) return &m;
    return FindMethod(n);
}

// Types are compared by address, so both must be the registered TypeInfo; a type counts as its own
// base.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

// Built on the first call, so static initialisers in other .cpp files can register types whatever
// order they run in.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
    for (const auto& e : enums_)
        if (e->name == name) return e.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

// The getter comes first because a property has no address. The const_cast is there only because
// address takes a mutable self; the field is just read.
Value ReadField(const FieldInfo& f, const void* self) {
    if (f.get) return f.get(self);
    if (!f.address || !f.codec) return Value();
    return f.codec->toValue(f.address(const_cast<void*>(self)));
}

bool WriteField(const FieldInfo& f, void* self, const Value& v, const ReferenceResolver* refs,
                std::string* error) {
    if (f.IsProperty()) {
        if (!f.set) {
            if (error) *error = "is read-only";
            return false;
        }
        return f.set(self, v, refs, error);
    }
    if (!f.address || !f.codec) {
        if (error) *error = "cannot be written";
        return false;
    }
    return f.codec->fromValue(f.address(self), v, refs, error);
}

// RegisterType has already put this object's address in TypeSlot. Owning it through unique_ptr
// keeps that address valid when the vector grows.
void TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
    types_.push_back(std::move(type));
}
void TypeRegistry::AddEnum(std::unique_ptr<EnumInfo> info) {
    enums_.push_back(std::move(info));
}

// Works in two passes, so that a reset hook finds the declared static fields of every type
// restored, not just those of its own.
void TypeRegistry::ResetStatics() {
    for (const auto& t : types_)
        for (std::size_t i = 0; i < t->staticFields.size() && i < t->staticSnapshot.size(); ++i) {
            // Fields and snapshots are paired by index, since StaticField appends to both lists
            // together. A static's address function ignores self, hence the nullptr.
            const FieldInfo& f = t->staticFields[i];
            std::string error;
            f.codec->fromValue(f.address(nullptr), t->staticSnapshot[i], nullptr, &error);
        }
    for (const auto& t : types_)
        for (auto hook : t->resetHooks) hook();
}

namespace detail {

bool ExpectNumber(const Value& v, std::string* error) {
    if (v.IsNumber()) return true;
    if (error) *error = std::string("expected a number, got ") + v.KindName();
    return false;
}

// A component reference is written as the path of its object, without saying which component.
// RefFromValue finds it again by type, taking the first live match on that object. A target that
// is gone reads as null.
Value RefToValue(HandleId id, bool isObject) {
    if (isObject) {
        GameObject* o = ResolveObjectId(id);
        return o ? Value(o->Path()) : Value();
    }
    Component* c = ResolveComponentId(id);
    return c ? Value(c->gameObject().Path()) : Value();
}

bool RefFromValue(HandleId* out, const Value& v, const ReferenceResolver* refs, bool isObject,
                  bool (*isInstance)(const Component*), const char* typeName, std::string* error) {
    // Null and the empty string both clear the reference and count as success.
    if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
        *out = {};
        return true;
    }
    if (!v.IsString()) {
        if (error) *error = std::string("expected an object path, got ") + v.KindName();
        return false;
    }
    // A resolver's answer is final: if it finds nothing, the current world is not searched, so a
    // path cannot quietly bind to an object outside what the resolver covers.
    GameObject* o = refs ? refs->ResolveObject(v.AsString()) : nullptr;
    if (!o && !refs) {
        if (World* w = World::Current()) o = w->FindByPath(v.AsString(), true);
    }
    if (!o) {
        if (error) *error = "no object '" + v.AsString() + "'";
        return false;
    }
    if (isObject) {
        *out = o->id();
        return true;
    }
    for (const auto& c : o->components())
        if (!c->IsDestroyed() && isInstance(c.get())) {
            *out = c->id();
            return true;
        }
    // Drops a four-character prefix, as in "ref Text", to leave "Text". A name shorter than four
    // characters would make substr throw.
    if (error) *error = "object '" + v.AsString() + "' has no " + std::string(typeName).substr(4);
    return false;
}

HandleId RemapRef(HandleId id, bool isObject, const ReferenceRemapper& remapper) {
    return isObject ? remapper.MapObject(id) : remapper.MapComponent(id);
}

std::string EnumName(const EnumInfo* info) {
    return info ? info->name : "(unregistered)";
}
std::string RecordName(const TypeInfo* info) {
    return info ? info->name : "(unregistered)";
}

// A value with no name is written as its number, which EnumFromValue accepts back, so it survives
// a round trip.
Value EnumToValue(const EnumInfo* info, int v) {
    if (info)
        if (const char* n = info->NameOf(v)) return Value(n);
    return Value(v);
}

bool EnumFromValue(const EnumInfo* info, const Value& v, int* out, std::string* error) {
    if (v.IsInt()) {
        auto i = v.AsInt();
        // Checked before narrowing, so 3000000000 is refused instead of wrapping to a negative
        // value. A number in range is accepted even if no name has it.
        if (i < INT32_MIN || i > INT32_MAX) {
            if (error) *error = "enum value out of range";
            return false;
        }
        *out = static_cast<int>(i);
        return true;
    }
    if (v.IsString() && info && info->ValueOf(v.AsString(), out)) return true;
    if (error) {
        *error = "expected a value of " + EnumName(info);
        if (info) {
            *error += " (";
            for (std::size_t i = 0; i < info->values.size(); ++i)
                *error += (i ? ", " : "") + info->values[i].first;
            *error += ")";
        }
        *error += ", got " + v.ToJson();
    }
    return false;
}

Value RecordToValue(const TypeInfo* info, const void* record) {
    Value out = Value::MakeObject();
    if (!info) return out;
    for (const FieldInfo& f : info->fields) out.Set(f.name, ReadField(f, record));
    return out;
}

// Keys are written straight into the record one at a time. Fields the value leaves out keep what
// they held, and if a later key fails, the earlier ones stay written.
bool RecordFromValue(const TypeInfo* info, void* record, const Value& v,
                     const ReferenceResolver* refs, std::string* error) {
    if (!info) {
        if (error) *error = "record type is not registered";
        return false;
    }
    if (!v.IsObject()) {
        if (error) *error = "expected an object of " + info->name + ", got " + v.KindName();
        return false;
    }
    for (const auto& [key, value] : v.AsObject()) {
        const FieldInfo* f = info->FindField(key);
        if (!f) {
            if (error) *error = "unknown field '" + key + "' of " + info->name;
            return false;
        }
        if (!WriteField(*f, record, value, refs, error)) {
            // Each record level puts its key in front, so a failure two records deep reads "outer:
            // inner: reason".
            if (error) *error = key + ": " + *error;
            return false;
        }
    }
    return true;
}

void RecordRemap(const TypeInfo* info, void* record, const ReferenceRemapper& remapper) {
    if (!info) return;
    // A null remap means the field type holds no references, and a property has no address to
    // remap in place.
    for (const FieldInfo& f : info->fields)
        if (f.codec->remap && f.address) f.codec->remap(f.address(record), remapper);
}

}  // namespace detail

// The transform is every object's first component.
KV_REGISTER_COMPONENT(Transform) {
    // Instantiate copies a transform through these declarations like any other component, so a
    // stored field not listed here would keep its default in the copy.
    t.Field("localPosition", &Transform::localPosition);
    t.Field("localRotation", &Transform::localRotation);
    t.Field("localScale", &Transform::localScale);
}

}  // namespace kv
