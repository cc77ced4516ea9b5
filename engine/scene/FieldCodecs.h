/*
 * Builds, for each type a reflected field may have, one table of functions that works on a void
 * pointer to the field. CodecOf picks FieldTraits when the type has a specialisation and
 * RecordTraits otherwise, then wraps the static functions in a FieldCodec kept for the whole run.
 * Lists and arrays call CodecOf again for their elements, so nested types such as a list of
 * records are handled level by level. To writes a field as a Value, From checks a Value and reads
 * it back, and Remap rewrites object and component handles. References, enums and records pass
 * their handles or type descriptions to the functions declared in detail.
 */
#pragma once
// How each field type turns into a Value and back. Included by Reflection.h;
// a new field type needs one FieldTraits specialisation here.

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeSlot.h"

namespace kv {

// Declared ahead of the traits because the list and array traits call it with an explicit element
// type, while its definition further down needs those traits in turn.
template <class T>
const FieldCodec& CodecOf();
template <class E>
struct EnumSlot;

namespace detail {
bool ExpectNumber(const Value& v, std::string* error);
Value RefToValue(HandleId id, bool isObject);
// isInstance is how this non-template function can test a component against the T of a Ref<T>;
// typeName is the "ref ..." text that FieldTraits<Ref<T>>::Name builds.
bool RefFromValue(HandleId* out, const Value& v, const ReferenceResolver* refs, bool isObject,
                  bool (*isInstance)(const Component*), const char* typeName, std::string* error);
HandleId RemapRef(HandleId id, bool isObject, const ReferenceRemapper& remapper);
Value EnumToValue(const EnumInfo* info, int v);
bool EnumFromValue(const EnumInfo* info, const Value& v, int* out, std::string* error);
Value RecordToValue(const TypeInfo* info, const void* record);
bool RecordFromValue(const TypeInfo* info, void* record, const Value& v,
                     const ReferenceResolver* refs, std::string* error);
void RecordRemap(const TypeInfo* info, void* record, const ReferenceRemapper& remapper);
bool RecordHasRefs(const TypeInfo* info);
std::string EnumName(const EnumInfo* info);
std::string RecordName(const TypeInfo* info);
bool IsComponentSubtypeCheck(const Component* c);
}  // namespace detail

// Enable exists so that a specialisation can cover a whole family of types through enable_if, as
// those for floating-point types and enums do. Plain structs need no entry here: CodecOf sends
// them to RecordTraits.
template <class T, class Enable = void>
struct FieldTraits;  // a field type without traits does not compile: add one here

template <>
struct FieldTraits<bool> {
    static std::string Name() { return "bool"; }
    static Value To(const bool& b) { return Value(b); }
    static bool From(bool& f, const Value& v, const ReferenceResolver*, std::string* e) {
        if (v.IsBool()) {
            f = v.AsBool();
            return true;
        }
        // The integers 0 and 1 are accepted as false and true; 2 falls through to the error. To
        // writes a real bool, so a 1 that is read comes back out as true.
        if (v.IsInt() && (v.AsInt() == 0 || v.AsInt() == 1)) {
            f = v.AsInt() == 1;
            return true;
        }
        if (e) *e = std::string("expected bool, got ") + v.KindName();
        return false;
    }
};

template <>
struct FieldTraits<int> {
    static std::string Name() { return "int"; }
    static Value To(const int& i) { return Value(i); }
    static bool From(int& f, const Value& v, const ReferenceResolver*, std::string* e) {
        if (!detail::ExpectNumber(v, e)) return false;
        double d = v.AsDouble();
        // Integers are compared in their own wider type before the cast, so 3000000000 is reported
        // as out of range instead of wrapping to a negative number.
        if (v.IsInt()) {
            auto i = v.AsInt();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
                if (e) *e = "int out of range: " + std::to_string(i);
                return false;
            }
            f = static_cast<int>(i);
            return true;
        }
        // A number not stored as an integer is accepted if it is whole: 3.0 becomes 3 and 2.5 is
        // refused. NaN fails the first comparison, since it is unequal even to itself. The range
        // tests must come before the cast, because converting a double that does not fit an int is
        // undefined behaviour.
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
            if (e) *e = "expected a whole number, got " + v.ToJson();
            return false;
        }
        f = static_cast<int>(d);
        return true;
    }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string Name() { return std::is_same_v<F, float> ? "float" : "double"; }
    static Value To(const F& x) { return Value(static_cast<double>(x)); }
    static bool From(F& f, const Value& v, const ReferenceResolver*, std::string* e) {
        if (!detail::ExpectNumber(v, e)) return false;
        double d = v.AsDouble();
        // NaN has to be caught here, since it would pass the range test below: every greater-than
        // comparison with NaN is false. For a double field this test does all the work, as no
        // finite double exceeds the double maximum; for a float, 1e39 passes here and is stopped
        // by the next test.
        if (!std::isfinite(d)) {
            if (e) *e = "number is not finite";
            return false;
        }
        // A double too large for a float would land in the field as infinity.
        if (std::abs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
            if (e) *e = "number out of range for " + Name() + ": " + v.ToJson();
            return false;
        }
        f = static_cast<F>(d);
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    static std::string Name() { return "string"; }
    static Value To(const std::string& s) { return Value(s); }
    static bool From(std::string& f, const Value& v, const ReferenceResolver*, std::string* e) {
        if (!v.IsString()) {
            if (e) *e = std::string("expected string, got ") + v.KindName();
            return false;
        }
        f = v.AsString();
        return true;
    }
};

// glm vectors, colours and quaternions are arrays of numbers.
template <class V>
struct VectorTraits {
    static constexpr int N = V::length();
    static std::string Name() { return N == 4 ? "vec4" : (N == 3 ? "vec3" : "vec2"); }
    static Value To(const V& x) {
        Value::Array a;
        for (int i = 0; i < N; ++i) a.push_back(Value(static_cast<double>(x[i])));
        return Value(std::move(a));
    }
    static bool From(V& f, const Value& v, const ReferenceResolver*, std::string* e) {
        // The size must match exactly, so the loop below can index the array up to N without a
        // further check. A Vec3 takes neither two nor four numbers.
        if (!v.IsArray() || static_cast<int>(v.Size()) != N) {
            if (e) *e = "expected an array of " + std::to_string(N) + " numbers, got " + v.ToJson();
            return false;
        }
        // Components collect in a local and reach the field only after the last one has passed, so
        // [1, 2, "x"] leaves a Vec3 as it was.
        V out;
        for (int i = 0; i < N; ++i) {
            const Value& c = v.AsArray()[i];
            // IsNumber comes first so that AsDouble is asked only of numbers. The limit is that of
            // float, because each component is narrowed to float below.
            if (!c.IsNumber() || !std::isfinite(c.AsDouble()) ||
                std::abs(c.AsDouble()) > static_cast<double>(std::numeric_limits<float>::max())) {
                if (e)
                    *e =
                        "expected an array of " + std::to_string(N) + " numbers, got " + v.ToJson();
                return false;
            }
            out[i] = static_cast<float>(c.AsDouble());
        }
        f = out;
        return true;
    }
};
template <>
struct FieldTraits<Vec2> : VectorTraits<Vec2> {};
template <>
struct FieldTraits<Vec3> : VectorTraits<Vec3> {};
template <>
struct FieldTraits<Vec4> : VectorTraits<Vec4> {};

template <>
struct FieldTraits<Quat> {
    static std::string Name() { return "quat"; }
    // Always writes four numbers in the order x, y, z, w, so a rotation given as three Euler
    // angles is saved in quaternion form.
    static Value To(const Quat& q) {
        return Value(Value::Array{Value(q.x), Value(q.y), Value(q.z), Value(q.w)});
    }
    static bool From(Quat& f, const Value& v, const ReferenceResolver* r, std::string* e) {
        // Three numbers are Euler degrees, four are x, y, z, w.
        if (v.IsArray() && v.Size() == 3) {
            Vec3 euler;
            if (!VectorTraits<Vec3>::From(euler, v, r, e)) return false;
            f = QuatFromEuler(euler);
            return true;
        }
        Vec4 q;
        if (!VectorTraits<Vec4>::From(q, v, r, e)) {
            // Replaces the message from the Vec4 reader, which would mention only four numbers,
            // with one that names both accepted forms.
            if (e) *e = "expected [x, y, z] degrees or [x, y, z, w], got " + v.ToJson();
            return false;
        }
        // A zero quaternion has no direction; normalising it gives NaN.
        if (glm::dot(q, q) < 1e-12f) {
            if (e) *e = "a rotation of zero length: " + v.ToJson();
            return false;
        }
        // The Quat constructor takes w first while the array holds it last, hence the reordering.
        // Input need not have unit length: [0, 0, 0, 2] is stored as w = 1 with x, y and z at 0.
        // The test above compares the squared length, so its limit of 1e-12 refuses lengths below
        // about 1e-6.
        f = glm::normalize(Quat(q.w, q.x, q.y, q.z));
        return true;
    }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() { return "enum " + detail::EnumName(EnumSlot<E>::info); }
    static Value To(const E& x) {
        // Enum values travel as int in both directions, so an enum with a wider underlying type
        // must keep its values within the range of int.
        return detail::EnumToValue(EnumSlot<E>::info, static_cast<int>(x));
    }
    static bool From(E& f, const Value& v, const ReferenceResolver*, std::string* e) {
        int i = 0;
        if (!detail::EnumFromValue(EnumSlot<E>::info, v, &i, e)) return false;
        f = static_cast<E>(i);
        return true;
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool kIsObject = std::is_same_v<T, GameObject>;
    // Passed by address to RefFromValue as the type test. For a component type the dynamic_cast
    // accepts T and classes derived from it, and yields false for null; it also needs T to be a
    // complete type wherever this is instantiated.
    static bool IsInstance(const Component* c) {
        if constexpr (kIsObject) {
            return c != nullptr;
        } else {
            return dynamic_cast<const T*>(c) != nullptr;
        }
    }
    static std::string Name() {
        if constexpr (kIsObject) {
            return "ref GameObject";
        } else {
            return "ref " + detail::RecordName(TypeSlot<T>::info);
        }
    }
    static Value To(const Ref<T>& r) { return detail::RefToValue(r.id(), kIsObject); }
    static bool From(Ref<T>& f, const Value& v, const ReferenceResolver* refs, std::string* e) {
        HandleId id;
        std::string name = Name();
        // The handle is resolved into a local first, so a reference that is refused leaves the
        // field pointing where it did.
        if (!detail::RefFromValue(&id, v, refs, kIsObject, &IsInstance, name.c_str(), e))
            return false;
        f.SetId(id);
        return true;
    }
    static constexpr bool kHasRefs = true;
    static void Remap(Ref<T>& f, const ReferenceRemapper& m) {
        f.SetId(detail::RemapRef(f.id(), kIsObject, m));
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    // Names nest through the element's codec: a vector of int vectors is described as
    // "list<list<int>>".
    static std::string Name() { return "list<" + CodecOf<E>().describe() + ">"; }
    static Value To(const std::vector<E>& list) {
        Value::Array a;
        a.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const E x = list[i];  // a copy also serves std::vector<bool>
            a.push_back(CodecOf<E>().toValue(&x));
        }
        return Value(std::move(a));
    }
    static bool From(std::vector<E>& f, const Value& v, const ReferenceResolver* r,
                     std::string* e) {
        if (!v.IsArray()) {
            if (e) *e = std::string("expected an array, got ") + v.KindName();
            return false;
        }
        std::vector<E> out;
        out.reserve(v.Size());
        for (std::size_t i = 0; i < v.Size(); ++i) {
            // Each element starts from its default value, not from the entry previously at that
            // index. A record element therefore never inherits members from the old list.
            E x{};
            if (!CodecOf<E>().fromValue(&x, v.AsArray()[i], r, e)) {
                // Each level of nesting puts its index in front of the inner message, so a fault
                // in a list of lists reads "element 2: element 0: ...". Indices count from 0.
                if (e) *e = "element " + std::to_string(i) + ": " + *e;
                return false;
            }
            out.push_back(std::move(x));
        }
        f = std::move(out);
        return true;
    }
    static void Remap(std::vector<E>& f, const ReferenceRemapper& m) {
        // The elements of std::vector<bool> are proxies that cannot bind to E&, so the loop would
        // not compile for bool. For other elements without references remap is null and the list
        // is left alone.
        if constexpr (!std::is_same_v<E, bool>) {
            if (auto fn = CodecOf<E>().remap)
                for (E& x : f) fn(&x, m);
        }
    }
};

template <class E, std::size_t N>
struct FieldTraits<std::array<E, N>> {
    static std::string Name() {
        return "array" + std::to_string(N) + "<" + CodecOf<E>().describe() + ">";
    }
    static Value To(const std::array<E, N>& list) {
        Value::Array a;
        for (const E& x : list) a.push_back(CodecOf<E>().toValue(&x));
        return Value(std::move(a));
    }
    static bool From(std::array<E, N>& f, const Value& v, const ReferenceResolver* r,
                     std::string* e) {
        // Unlike a list, a fixed array must get exactly N elements; a shorter one is refused, not
        // padded with defaults.
        if (!v.IsArray() || v.Size() != N) {
            if (e) *e = "expected an array of " + std::to_string(N) + ", got " + v.ToJson();
            return false;
        }
        std::array<E, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            if (!CodecOf<E>().fromValue(&out[i], v.AsArray()[i], r, e)) {
                if (e) *e = "element " + std::to_string(i) + ": " + *e;
                return false;
            }
        f = out;
        return true;
    }
    static void Remap(std::array<E, N>& f, const ReferenceRemapper& m) {
        if (auto fn = CodecOf<E>().remap)
            for (E& x : f) fn(&x, m);
    }
};

// This is also true of Ref, std::vector and std::array, which are classes too. That does no harm
// because CodecOf tests for FieldTraits first and consults this only for types that have none.
template <class T>
constexpr bool kIsPlainRecord =
    std::is_class_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, Vec2> &&
    !std::is_same_v<T, Vec3> && !std::is_same_v<T, Vec4> && !std::is_same_v<T, Quat>;

// A record is a plain struct registered with KV_REGISTER_RECORD; it reads and
// writes as an object of its fields.
template <class R>
struct RecordTraits {
    static std::string Name() { return detail::RecordName(TypeSlot<R>::info); }
    static Value To(const R& r) { return detail::RecordToValue(TypeSlot<R>::info, &r); }
    static bool From(R& f, const Value& v, const ReferenceResolver* refs, std::string* e) {
        // Members are assigned one by one; work on a copy so that a bad member
        // late in the object does not leave the record half overwritten.
        if constexpr (std::is_copy_constructible_v<R> && std::is_move_assignable_v<R>) {
            // The copy starts from the record's present contents, so a member that RecordFromValue
            // does not assign keeps its current value.
            R tmp = f;
            if (!detail::RecordFromValue(TypeSlot<R>::info, &tmp, v, refs, e)) return false;
            f = std::move(tmp);
            return true;
        } else {
            return detail::RecordFromValue(TypeSlot<R>::info, &f, v, refs, e);
        }
    }
    static void Remap(R& f, const ReferenceRemapper& m) {
        detail::RecordRemap(TypeSlot<R>::info, &f, m);
    }
};

// Detects whether FieldTraits<T> has a Remap. The call with 0 prefers the int overload; if its
// return type cannot be formed, that overload drops out and the variadic one answers false.
template <class T>
struct HasRemap {
    template <class U>
    static auto Test(int)
        -> decltype(FieldTraits<U>::Remap(std::declval<U&>(),
                                          std::declval<const ReferenceRemapper&>()),
                    std::true_type{});
    template <class>
    static std::false_type Test(...);
    static constexpr bool value = decltype(Test<T>(0))::value;
};

// True when FieldTraits<T> is defined and has a Name. The primary template is only declared, so
// for a type without a specialisation the expression is invalid and the fallback overload is
// chosen.
template <class T>
struct IsTraitsComplete {
    template <class U>
    static auto Test(int) -> decltype(FieldTraits<U>::Name(), std::true_type{});
    template <class>
    static std::false_type Test(...);
    static constexpr bool value = decltype(Test<T>(0))::value;
};

template <class T>
const FieldCodec& CodecOf() {
    // One codec per type, built on the first call and alive until the program ends, so references
    // to it may be kept. The lambdas inside call CodecOf only when they are used, not while this
    // static is still being initialised.
    static const FieldCodec codec = [] {
        FieldCodec c;
        if constexpr (IsTraitsComplete<T>::value) {
            using Tr = FieldTraits<T>;
            c.describe = &Tr::Name;
            // The type is erased here: the caller must pass a pointer to a real T, because the
            // cast cannot check it.
            c.toValue = [](const void* f) { return Tr::To(*static_cast<const T*>(f)); };
            c.fromValue = [](void* f, const Value& v, const ReferenceResolver* r, std::string* e) {
                return Tr::From(*static_cast<T*>(f), v, r, e);
            };
            // A list or array has a Remap whatever its elements are, so list<int> gets a remap
            // that does nothing. A set remap does not prove that a field holds references.
            if constexpr (HasRemap<T>::value)
                c.remap = [](void* f, const ReferenceRemapper& m) {
                    Tr::Remap(*static_cast<T*>(f), m);
                };
        } else {
            // Reached only by types without FieldTraits. A raw pointer, for example, is not a
            // class and stops the build with this message.
            static_assert(kIsPlainRecord<T>, "no field traits for this type");
            using Tr = RecordTraits<T>;
            c.describe = &Tr::Name;
            c.toValue = [](const void* f) { return Tr::To(*static_cast<const T*>(f)); };
            c.fromValue = [](void* f, const Value& v, const ReferenceResolver* r, std::string* e) {
                return Tr::From(*static_cast<T*>(f), v, r, e);
            };
            c.remap = [](void* f, const ReferenceRemapper& m) {
                Tr::Remap(*static_cast<T*>(f), m);
            };
            c.isRecord = true;
        }
        if constexpr (std::is_copy_assignable_v<T>)
            c.copy = [](const void* s, void* d) {
                *static_cast<T*>(d) = *static_cast<const T*>(s);
            };
        // Rewrites a Value in the form To would give it by reading it into a fresh T and writing
        // that back: for a bool, 1 becomes true. It runs with no reference resolver, and out is
        // assigned only if reading succeeds.
        if constexpr (std::is_default_constructible_v<T>)
            c.normalize = [](const Value& in, Value* out, std::string* e) {
                T tmp{};
                if (!CodecOf<T>().fromValue(&tmp, in, nullptr, e)) return false;
                *out = CodecOf<T>().toValue(&tmp);
                return true;
            };
        // Only the exact type std::vector<std::string> counts; a fixed array of strings does not.
        c.isStringList = std::is_same_v<T, std::vector<std::string>>;
        return c;
    }();
    return codec;
}

}  // namespace kv
