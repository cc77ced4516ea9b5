#pragma once
// A small dynamic value: what content files, scenario steps and field queries
// exchange. It mirrors JSON (null, bool, int, number, string, array, object)
// so that the JSON library stays inside the few .cpp files that parse text.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kv {

class Value {
public:
    using Array = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    using Object = std::vector<Member>;  // keeps the order of the file

    enum class Kind { Null, Bool, Int, Double, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Double; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }

    bool AsBool() const { return std::get<bool>(data_); }
    std::int64_t AsInt() const;  // numbers only; doubles truncate
    double AsDouble() const;     // numbers only
    const std::string& AsString() const { return std::get<std::string>(data_); }
    const Array& AsArray() const { return std::get<Array>(data_); }
    Array& AsArray() { return std::get<Array>(data_); }
    const Object& AsObject() const { return std::get<Object>(data_); }
    Object& AsObject() { return std::get<Object>(data_); }

    /// Member lookup on objects; nullptr when absent or not an object.
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value v);  // on objects: replace or append
    void Push(Value v) { AsArray().push_back(std::move(v)); }
    std::size_t Size() const;

    /// A short human name of the kind: "number", "string", ...
    static const char* KindName(Kind k);
    const char* KindName() const { return KindName(kind()); }

    /// Compact JSON text, as it appears in messages and --dump-prefs.
    std::string ToJson() const;
    /// Parses JSON text; on failure returns null and writes a message with the line and column.
    static Value ParseJson(std::string_view text, std::string* error);

    /// Structural equality; ints and doubles compare by numeric value.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> data_;
};

}  // namespace kv
