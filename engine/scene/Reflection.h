#pragma once
// The type registry: every component and static class declares its fields and
// its by-name methods once, and that one declaration serves the content
// loader, the validator, prefab copies and the scenario runner's queries.
//
//   KV_REGISTER_COMPONENT(TrainMovementScript) {
//       t.Field("m_fTrainSpeed", &TrainMovementScript::m_fTrainSpeed);
//       t.Method("OnStationStop", &TrainMovementScript::OnStationStop);
//   }
//
// Static fields are snapshotted when their type registers, so a fresh game in
// the same process (tests, scenario files) can put them back with
// TypeRegistry::ResetStatics(). Register a class in the .cpp that defines its
// statics, below their definitions, so the snapshot sees their initial values.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/core/Value.h"
#include "engine/scene/TypeSlot.h"

namespace kv {

struct TypeInfo;

/// Turns object paths into objects while a value is assigned to a reference field.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual GameObject* ResolveObject(std::string_view path) const = 0;
};

/// Maps ids of a copied tree's originals to their copies (prefab copies).
class ReferenceRemapper {
public:
    virtual ~ReferenceRemapper() = default;
    virtual HandleId MapObject(HandleId original) const = 0;
    virtual HandleId MapComponent(HandleId original) const = 0;
};

/// Type-erased operations on one field type.
struct FieldCodec {
    std::string (*describe)() = nullptr;  // "int", "list<string>", "enum eGAME_STATE", "ref Text"
    Value (*toValue)(const void* field) = nullptr;
    // On failure returns false and writes what is wrong (without the field name).
    bool (*fromValue)(void* field, const Value& v, const ReferenceResolver* refs,
                      std::string* error) = nullptr;
    void (*copy)(const void* src, void* dst) = nullptr;
    void (*remap)(void* field, const ReferenceRemapper& remapper) = nullptr;  // null: no references
    // Reads a value as this type and writes it back, so that "GamePlay" and 1
    // compare equal for an enum and 0.1 compares equal to a float field.
    bool (*normalize)(const Value& in, Value* out, std::string* error) = nullptr;
    bool isRecord = false;
    bool isStringList = false;
};

struct FieldInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    // self is a Component* for component types, the record for records, ignored for statics.
    // Empty for properties: copy fields through ReadField/WriteField, never through this.
    std::function<void*(void* self)> address;
    bool isStatic = false;
    // Properties go through their getter and setter instead of an address, so
    // that setting "enabled" runs the enable hooks. set is empty when read-only.
    std::function<Value(const void* self)> get;
    std::function<bool(void* self, const Value& v, const ReferenceResolver* refs,
                       std::string* error)>
        set;

    bool IsProperty() const { return static_cast<bool>(get); }
};

/// A field's value, whether it is stored or behind a getter.
Value ReadField(const FieldInfo& f, const void* self);
/// Assigns a field or calls its setter. On failure returns false with what is
/// wrong (without the field name), and the field is left as it was.
bool WriteField(const FieldInfo& f, void* self, const Value& v, const ReferenceResolver* refs,
                std::string* error);

struct MethodInfo {
    std::string name;
    int arity = 0;
    bool isStatic = false;
    // self as for FieldInfo::address. Returns false with a message on bad arguments.
    std::function<bool(void* self, const std::vector<Value>& args, Value* result,
                       std::string* error)>
        invoke;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const char* NameOf(int v) const;
    bool ValueOf(std::string_view name, int* out) const;
};

struct TypeInfo {
    std::string name;
    bool isComponent = false;
    const TypeInfo* const* baseSlot = nullptr;  // filled lazily: the base may register later
    std::function<std::unique_ptr<Component>()> create;  // empty for static classes
    bool (*isInstance)(const Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> staticFields;
    std::vector<MethodInfo> methods;
    std::vector<Value> staticSnapshot;   // initial values of staticFields
    std::vector<void (*)()> resetHooks;  // static state that no field declares
    std::string commandMethod;           // the method a command string is sent to, if a dispatcher

    const TypeInfo* base() const { return baseSlot ? *baseSlot : nullptr; }
    const FieldInfo* FindField(std::string_view n) const;        // instance, through bases
    const FieldInfo* FindStaticField(std::string_view n) const;  // through bases
    const MethodInfo* FindMethod(std::string_view n) const;      // static or instance
    /// Among methods of one name (overloads by argument count), the one taking
    /// `arity` arguments, else the first of that name.
    const MethodInfo* FindMethod(std::string_view n, int arity) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;
    const EnumInfo* FindEnum(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;
    void Add(std::unique_ptr<TypeInfo> type);
    void AddEnum(std::unique_ptr<EnumInfo> info);
    /// Puts every static field back to the value it had when its type registered.
    void ResetStatics();

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
};

template <class E>
struct EnumSlot {
    static inline const EnumInfo* info = nullptr;
};

}  // namespace kv

#include "engine/scene/FieldCodecs.h"

namespace kv {

namespace detail {

template <class T>
bool DecodeArg(const Value& v, T* out, std::string* error) {
    return CodecOf<T>().fromValue(out, v, nullptr, error);
}

// A method taking an object or a component by pointer gets it from an object
// path, as a reference field does; an empty path passes none.
template <class T>
bool DecodeArg(const Value& v, T** out, std::string* error) {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "a pointer argument names an object or a component");
    Ref<T> ref;
    if (!CodecOf<Ref<T>>().fromValue(&ref, v, nullptr, error)) return false;
    *out = ref.get();
    return true;
}

template <class R>
void EncodeResult(R&& r, Value* out) {
    if (out) *out = CodecOf<std::decay_t<R>>().toValue(&r);
}

template <class Fn, class Tuple, std::size_t... I>
bool DecodeArgs(const std::vector<Value>& args, Tuple& t, std::string* error,
                std::index_sequence<I...>) {
    bool ok = true;
    std::size_t failed = 0;
    ((ok && !(ok = DecodeArg(args[I], &std::get<I>(t), error)) ? (failed = I, 0) : 0), ...);
    if (!ok && error) *error = "argument " + std::to_string(failed + 1) + ": " + *error;
    return ok;
}

}  // namespace detail

template <class R>
struct MethodReturn;

namespace detail {

template <class Tuple, class Call>
bool InvokeWith(void* self, const std::vector<Value>& args, Value* result, std::string* error,
                Call&& call) {
    constexpr std::size_t n = std::tuple_size_v<Tuple>;
    if (args.size() != n) {
        if (error)
            *error =
                "expects " + std::to_string(n) + " argument(s), got " + std::to_string(args.size());
        return false;
    }
    Tuple t;
    if (!DecodeArgs<void>(args, t, error, std::make_index_sequence<n>{})) return false;
    std::apply(
        [&](auto&... a) {
            using R = decltype(call(a...));
            // A method returning a routine starts it, with or without arguments.
            MethodReturn<R>::Run(
                self, [&]() -> R { return call(a...); }, result);
        },
        t);
    return true;
}

}  // namespace detail

/// Adapts what a by-name method returns; the time module teaches it routines.
template <class R>
struct MethodReturn {
    template <class Call>
    static void Run(void* /*self*/, Call&& call, Value* result) {
        if constexpr (std::is_void_v<R>) {
            call();
            if (result) *result = Value();
        } else {
            detail::EncodeResult(call(), result);
        }
    }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class C>
    TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>,
                      "the field must belong to the registered type or its base");
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecOf<F>();
        f.address = [member](void* self) -> void* { return &(Self(self)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A field read and written through member functions, for state whose change
    /// must run code (a getter returning the value, a setter taking it).
    template <class G, class C, class S, class SR, class C2>
    TypeBuilder& Property(std::string name, G (C::*getter)() const, SR (C2::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<C2, T>,
                      "the getter and setter must belong to the registered type or its base");
        using V = std::decay_t<G>;
        static_assert(std::is_same_v<V, std::decay_t<S>>,
                      "the setter must take the type the getter returns");
        FieldInfo f = PropertyGetter<V>(std::move(name), getter);
        f.set = [getter, setter](void* self, const Value& v, const ReferenceResolver* refs,
                                 std::string* error) {
            T* obj = Self(self);
            // Start from the current value, so a record property keeps the
            // members the value leaves out, as a stored record field does.
            V tmp = (obj->*getter)();
            if (!CodecOf<V>().fromValue(&tmp, v, refs, error)) return false;
            (obj->*setter)(std::move(tmp));
            return true;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A property that content can read (scenario queries) but never set.
    template <class G, class C>
    TypeBuilder& Property(std::string name, G (C::*getter)() const) {
        static_assert(std::is_base_of_v<C, T>,
                      "the getter must belong to the registered type or its base");
        info_.fields.push_back(PropertyGetter<std::decay_t<G>>(std::move(name), getter));
        return *this;
    }

    template <class F>
    TypeBuilder& StaticField(std::string name, F* address) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecOf<F>();
        f.address = [address](void*) -> void* { return address; };
        f.isStatic = true;
        info_.staticSnapshot.push_back(f.codec->toValue(address));
        info_.staticFields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
        return AddMethod<R, C, A...>(std::move(name), fn);
    }
    /// Queries the scenario runner calls are often const.
    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
        return AddMethod<R, C, A...>(std::move(name), fn);
    }

    template <class R, class... A>
    TypeBuilder& StaticMethod(std::string name, R (*fn)(A...)) {
        MethodInfo m;
        m.name = std::move(name);
        m.arity = sizeof...(A);
        m.isStatic = true;
        m.invoke = [fn](void*, const std::vector<Value>& args, Value* result, std::string* error) {
            using Tuple = std::tuple<std::decay_t<A>...>;
            if constexpr (sizeof...(A) == 0) {
                if (!args.empty()) {
                    if (error) *error = "expects 0 argument(s), got " + std::to_string(args.size());
                    return false;
                }
                MethodReturn<R>::Run(
                    nullptr, [&]() -> R { return fn(); }, result);
                return true;
            } else {
                return detail::InvokeWith<Tuple>(nullptr, args, result, error,
                                                 [&](auto&... a) -> R { return fn(a...); });
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    /// Names the method (taking one string) that receives command strings.
    TypeBuilder& CommandDispatcher(std::string method) {
        info_.commandMethod = std::move(method);
        return *this;
    }

    /// Runs on TypeRegistry::ResetStatics, for static state no field declares.
    TypeBuilder& OnReset(void (*hook)()) {
        info_.resetHooks.push_back(hook);
        return *this;
    }

    /// Declares the registered base class whose fields and methods T inherits.
    template <class B>
    TypeBuilder& Base() {
        info_.baseSlot = &TypeSlot<B>::info;
        return *this;
    }

private:
    template <class R, class C, class... A, class Fn>
    TypeBuilder& AddMethod(std::string name, Fn fn) {
        static_assert(std::is_base_of_v<C, T>,
                      "the method must belong to the registered type or its base");
        MethodInfo m;
        m.name = std::move(name);
        m.arity = sizeof...(A);
        m.invoke = [fn](void* self, const std::vector<Value>& args, Value* result,
                        std::string* error) {
            using Tuple = std::tuple<std::decay_t<A>...>;
            T* obj = Self(self);
            if constexpr (sizeof...(A) == 0) {
                if (!args.empty()) {
                    if (error) *error = "expects 0 argument(s), got " + std::to_string(args.size());
                    return false;
                }
                MethodReturn<R>::Run(
                    self, [&]() -> R { return (obj->*fn)(); }, result);
                return true;
            } else {
                return detail::InvokeWith<Tuple>(self, args, result, error,
                                                 [&](auto&... a) -> R { return (obj->*fn)(a...); });
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    template <class V, class G, class C>
    static FieldInfo PropertyGetter(std::string name, G (C::*getter)() const) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecOf<V>();
        f.get = [getter](const void* self) -> Value {
            const T* obj = Self(const_cast<void*>(self));
            const V& value = (obj->*getter)();
            return CodecOf<V>().toValue(&value);
        };
        return f;
    }
    static T* Self(void* self) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(self));
        else
            return static_cast<T*>(self);
    }
    TypeInfo& info_;
};

template <class T>
bool RegisterType(const char* name, void (*describe)(TypeBuilder<T>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isComponent = true;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    }
    TypeBuilder<T> builder(*info);
    describe(builder);
    TypeSlot<T>::info = info.get();
    TypeRegistry::Get().Add(std::move(info));
    return true;
}

template <class E>
bool RegisterEnum(const char* name, std::vector<std::pair<std::string, int>> values) {
    auto info = std::make_unique<EnumInfo>();
    info->name = name;
    info->values = std::move(values);
    EnumSlot<E>::info = info.get();
    TypeRegistry::Get().AddEnum(std::move(info));
    return true;
}

/// Registers an enumeration declared with KV_ENUM (engine/core/EnumTable.h)
/// from its own table, under its own name or under `name`.
template <class E>
bool RegisterEnum(const char* name = nullptr) {
    const auto& table = EnumTableOf<E>();
    std::vector<std::pair<std::string, int>> values;
    values.reserve(table.entries.size());
    for (const EnumEntry& e : table.entries) values.emplace_back(std::string(e.name), e.value);
    return RegisterEnum<E>(name ? name : std::string(table.name).c_str(), std::move(values));
}

/// Registers several KV_ENUM enumerations under their own names.
template <class... E>
bool RegisterEnums() {
    return (RegisterEnum<E>() && ...);
}

}  // namespace kv

#define KV_REGISTER_TYPE_IMPL(T, ID)                       \
    static void kvDescribe_##ID(::kv::TypeBuilder<T>& t);  \
    [[maybe_unused]] static const bool kvRegistered_##ID = \
        ::kv::RegisterType<T>(#T, &kvDescribe_##ID);       \
    static void kvDescribe_##ID([[maybe_unused]] ::kv::TypeBuilder<T>& t)

/// Registers a component or a static class; the braces that follow describe it.
#define KV_REGISTER_COMPONENT(T) KV_REGISTER_TYPE_IMPL(T, T)
#define KV_REGISTER_STATIC(T) KV_REGISTER_TYPE_IMPL(T, T)
/// Registers a record (a plain struct used as a field) with its fields.
#define KV_REGISTER_RECORD(T) KV_REGISTER_TYPE_IMPL(T, T)
