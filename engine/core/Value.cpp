// Value is the boundary type between text and typed fields. The JSON library
// lives only here, which keeps it out of every other translation unit.

#include "engine/core/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace kv {
namespace {

// Parsed with the ordered flavour: the plain one sorts object keys, and files
// are read (components, fields, scenario steps) in the order they were written.
using OrderedJson = nlohmann::ordered_json;

// Deeper nesting than any content needs; the conversion below recurses, and
// a hostile file of a million '[' would otherwise run it off the stack.
constexpr int kMaxDepth = 256;

struct TooDeep {};

Value FromJson(const OrderedJson& j, int depth = 0) {
    if (depth > kMaxDepth) throw TooDeep{};
    switch (j.type()) {
        case OrderedJson::value_t::null:
            return Value();
        case OrderedJson::value_t::boolean:
            return Value(j.get<bool>());
        case OrderedJson::value_t::number_integer:
            return Value(j.get<std::int64_t>());
        case OrderedJson::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<std::int64_t>(u));
        }
        case OrderedJson::value_t::number_float:
            return Value(j.get<double>());
        case OrderedJson::value_t::string:
            return Value(j.get<std::string>());
        case OrderedJson::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(FromJson(e, depth + 1));
            return Value(std::move(a));
        }
        case OrderedJson::value_t::object: {
            Value::Object o;
            o.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it)
                o.emplace_back(it.key(), FromJson(*it, depth + 1));
            return Value(std::move(o));
        }
        default:
            return Value();
    }
}

nlohmann::json ToJsonTree(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.AsBool();
        case Value::Kind::Int:
            return v.AsInt();
        case Value::Kind::Double: {
            double d = v.AsDouble();
            if (!std::isfinite(d)) return nullptr;
            return d;
        }
        case Value::Kind::String:
            return v.AsString();
        case Value::Kind::Array: {
            nlohmann::json a = nlohmann::json::array();
            for (const auto& e : v.AsArray()) a.push_back(ToJsonTree(e));
            return a;
        }
        case Value::Kind::Object: {
            nlohmann::json o = nlohmann::json::object();
            for (const auto& [k, e] : v.AsObject()) o[k] = ToJsonTree(e);
            return o;
        }
    }
    return nullptr;
}

// Object members keep their order in text output (nlohmann::json sorts keys).
void WriteJson(const Value& v, std::string& out) {
    if (v.IsObject()) {
        out += '{';
        bool first = true;
        for (const auto& [k, e] : v.AsObject()) {
            if (!first) out += ',';
            first = false;
            out += nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            out += ':';
            WriteJson(e, out);
        }
        out += '}';
    } else if (v.IsArray()) {
        out += '[';
        bool first = true;
        for (const auto& e : v.AsArray()) {
            if (!first) out += ',';
            first = false;
            WriteJson(e, out);
        }
        out += ']';
    } else {
        out += ToJsonTree(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace

std::int64_t Value::AsInt() const {
    if (kind() == Kind::Double) {
        // Casting a double outside the int64 range is undefined; saturate instead.
        const double d = std::get<double>(data_);
        if (std::isnan(d)) return 0;
        if (d >= 9223372036854775807.0) return INT64_MAX;
        if (d <= -9223372036854775808.0) return INT64_MIN;
        return static_cast<std::int64_t>(d);
    }
    return std::get<std::int64_t>(data_);
}

double Value::AsDouble() const {
    if (kind() == Kind::Int) return static_cast<double>(std::get<std::int64_t>(data_));
    return std::get<double>(data_);
}

const Value* Value::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [k, v] : AsObject())
        if (k == key) return &v;
    return nullptr;
}

void Value::Set(std::string_view key, Value v) {
    if (!IsObject()) data_ = Object{};
    for (auto& [k, e] : AsObject())
        if (k == key) {
            e = std::move(v);
            return;
        }
    AsObject().emplace_back(std::string(key), std::move(v));
}

std::size_t Value::Size() const {
    if (IsArray()) return AsArray().size();
    if (IsObject()) return AsObject().size();
    return 0;
}

const char* Value::KindName(Kind k) {
    switch (k) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Double:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
    }
    return "value";
}

std::string Value::ToJson() const {
    std::string out;
    WriteJson(*this, out);
    return out;
}

Value Value::ParseJson(std::string_view text, std::string* error) {
    try {
        return FromJson(OrderedJson::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::parse_error& e) {
        if (error) {
            // Turn the byte offset into a line and column a person can find.
            std::size_t line = 1, column = 1;
            for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            std::string what = e.what();
            auto pos = what.find("syntax error");
            *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                     (pos == std::string::npos ? what : what.substr(pos));
        }
        return Value();
    } catch (const nlohmann::json::exception& e) {
        // Numbers too large for a double ("1e999") end up here, not as parse errors.
        if (error) {
            std::string what = e.what();
            auto pos = what.find("] ");
            *error = pos == std::string::npos ? what : what.substr(pos + 2);
        }
        return Value();
    } catch (const TooDeep&) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return Value();
    }
}

bool operator==(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) {
        if (a.IsInt() && b.IsInt()) return a.AsInt() == b.AsInt();
        return a.AsDouble() == b.AsDouble();
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Value::Kind::Null:
            return true;
        case Value::Kind::Bool:
            return a.AsBool() == b.AsBool();
        case Value::Kind::String:
            return a.AsString() == b.AsString();
        case Value::Kind::Array:
            return a.AsArray() == b.AsArray();
        case Value::Kind::Object: {
            // Members are a set: {"a":1,"b":2} is {"b":2,"a":1}, whichever
            // order the code or the file happened to write them in.
            const Value::Object& oa = a.AsObject();
            if (oa.size() != b.AsObject().size()) return false;
            for (const auto& [key, value] : oa) {
                const Value* other = b.Find(key);
                if (!other || !(value == *other)) return false;
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace kv
