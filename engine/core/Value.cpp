// Value is the boundary type between text and typed fields. The JSON library
// lives only here, which keeps it out of every other translation unit.

#include "engine/core/Value.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace kv {
namespace {

// Deeper nesting than any content needs; Values are freed recursively, and a
// hostile file of a million '[' would otherwise run that off the stack.
constexpr int kMaxDepth = 256;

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

namespace {

// Builds Values straight from the parser's events. Object members keep the
// order of the file; a key written twice keeps its first place and its last
// value. Keys are looked up through a hash index once an object grows past a
// handful of members, so a file of a hundred thousand keys parses in linear
// time rather than comparing every key with every other.
class ValueBuilder {
public:
    using json = nlohmann::json;

    bool null() { return Add(Value()); }
    bool boolean(bool b) { return Add(Value(b)); }
    bool number_integer(json::number_integer_t i) { return Add(Value(std::int64_t(i))); }
    bool number_unsigned(json::number_unsigned_t u) {
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return Add(Value(static_cast<double>(u)));
        return Add(Value(static_cast<std::int64_t>(u)));
    }
    bool number_float(json::number_float_t d, const std::string&) { return Add(Value(d)); }
    bool string(std::string& s) { return Add(Value(std::move(s))); }
    bool binary(json::binary_t&) { return Add(Value()); }
    bool start_object(std::size_t) { return Open(Value::MakeObject()); }
    bool key(std::string& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
        failedAt_ = position;
        syntax_ = e.id < 200;  // 1xx are syntax errors; the rest are numbers out of range
        message_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    bool syntax() const { return syntax_; }
    std::size_t failedAt() const { return failedAt_; }
    const std::string& message() const { return message_; }
    Value Take() { return std::move(root_); }

private:
    struct Frame {
        Value value;
        std::string key;  // the member being read, in an object
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };
    static constexpr std::size_t kIndexFrom = 16;

    bool Open(Value v) {
        if (stack_.size() > std::size_t(kMaxDepth)) {
            tooDeep_ = true;
            return false;
        }
        stack_.push_back(Frame{std::move(v), {}, nullptr});
        return true;
    }
    bool Close() {
        Value done = std::move(stack_.back().value);
        stack_.pop_back();
        return Add(std::move(done));
    }
    bool Add(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (f.value.IsArray()) {
            f.value.Push(std::move(v));
            return true;
        }
        Value::Object& members = f.value.AsObject();
        if (!f.index && members.size() >= kIndexFrom) {
            f.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < members.size(); ++i) f.index->emplace(members[i].first, i);
        }
        if (f.index) {
            const auto [it, fresh] = f.index->emplace(f.key, members.size());
            if (!fresh) {
                members[it->second].second = std::move(v);
                return true;
            }
        } else {
            for (Value::Member& m : members)
                if (m.first == f.key) {
                    m.second = std::move(v);
                    return true;
                }
        }
        members.emplace_back(std::move(f.key), std::move(v));
        return true;
    }

    std::vector<Frame> stack_;
    Value root_;
    bool tooDeep_ = false;
    bool syntax_ = false;
    std::size_t failedAt_ = 0;
    std::string message_;
};

}  // namespace

Value Value::ParseJson(std::string_view text, std::string* error) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return Value();
    }
    if (ok) return builder.Take();
    if (!error) return Value();
    if (builder.tooDeep()) {
        *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } else if (builder.syntax()) {
        // Turn the byte offset into a line and column a person can find.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < builder.failedAt() && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        const std::string& what = builder.message();
        auto pos = what.find("syntax error");
        *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                 (pos == std::string::npos ? what : what.substr(pos));
    } else {
        // Numbers too large for a double ("1e999").
        const std::string& what = builder.message();
        auto pos = what.find("] ");
        *error = pos == std::string::npos ? what : what.substr(pos + 2);
    }
    return Value();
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
