// Value is the boundary type between text and typed fields. The JSON library
// lives only here, which keeps it out of every other translation unit.

#include "engine/core/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace kv {
namespace {

Value FromJson(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return Value();
        case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer: return Value(j.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<std::int64_t>(u));
        }
        case nlohmann::json::value_t::number_float: return Value(j.get<double>());
        case nlohmann::json::value_t::string: return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(FromJson(e));
            return Value(std::move(a));
        }
        case nlohmann::json::value_t::object: {
            Value::Object o;
            o.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), FromJson(*it));
            return Value(std::move(o));
        }
        default: return Value();
    }
}

nlohmann::json ToJsonTree(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return v.AsBool();
        case Value::Kind::Int: return v.AsInt();
        case Value::Kind::Double: {
            double d = v.AsDouble();
            if (!std::isfinite(d)) return nullptr;
            return d;
        }
        case Value::Kind::String: return v.AsString();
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
            out += nlohmann::json(k).dump();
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
    if (kind() == Kind::Double) return static_cast<std::int64_t>(std::get<double>(data_));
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
        case Kind::Null: return "null";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Double: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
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
        return FromJson(nlohmann::json::parse(text.begin(), text.end()));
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
    }
}

bool operator==(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) {
        if (a.IsInt() && b.IsInt()) return a.AsInt() == b.AsInt();
        return a.AsDouble() == b.AsDouble();
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Value::Kind::Null: return true;
        case Value::Kind::Bool: return a.AsBool() == b.AsBool();
        case Value::Kind::String: return a.AsString() == b.AsString();
        case Value::Kind::Array: return a.AsArray() == b.AsArray();
        case Value::Kind::Object: return a.AsObject() == b.AsObject();
        default: return false;
    }
}

}  // namespace kv
