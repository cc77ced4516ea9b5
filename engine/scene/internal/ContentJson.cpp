// Content JSON is read with a SAX handler that builds our Value tree
// directly: one tree instead of a library tree converted into ours (this is
// most of the cost of a big scene load), members in file order, and a place
// to catch duplicate keys, which a tree parser drops without a word.
// It never keeps the text: the tree owns copies of every string.

#include "engine/scene/internal/ContentJson.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

// g++ 12 at -O3 reports moved-from std::variant temporaries here as "may be
// used uninitialized"; it is a known false alarm of that compiler on variants.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace kv::internal {
namespace {

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(std::string_view text) : text_(text) {}

    bool null() override { return Put(Value()); }
    bool boolean(bool b) override { return Put(Value(b)); }
    bool number_integer(number_integer_t i) override {
        return Put(Value(static_cast<std::int64_t>(i)));
    }
    bool number_unsigned(number_unsigned_t u) override {
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return Put(Value(static_cast<double>(u)));
        return Put(Value(static_cast<std::int64_t>(u)));
    }
    bool number_float(number_float_t d, const string_t&) override { return Put(Value(d)); }
    bool string(string_t& s) override { return Put(Value(std::move(s))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) override { return Open(Value::MakeObject()); }
    bool key(string_t& k) override {
        Value::Object& members = stack_.back()->AsObject();
        // A big object is checked for a repeated key through an index of its
        // keys: comparing each key with every other made a file of a hundred
        // thousand keys take minutes.
        std::unique_ptr<std::unordered_set<std::string>>& index = keyIndex_.back();
        if (!index && members.size() >= kIndexFrom) {
            index = std::make_unique<std::unordered_set<std::string>>();
            for (const auto& m : members) index->insert(m.first);
        }
        if (index) {
            if (!index->insert(k).second) return Fail(Where() + "key \"" + k + "\" appears twice");
        } else {
            for (const auto& m : members)
                if (m.first == k) return Fail(Where() + "key \"" + k + "\" appears twice");
        }
        members.emplace_back(std::move(k), Value());
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Value::MakeArray()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        auto pos = what.find("syntax error");
        return Fail(LineAndColumn(text_, position) + ": " +
                    (pos == std::string::npos ? what : what.substr(pos)));
    }

    Value TakeRoot() { return std::move(root_); }
    const std::string& error() const { return error_; }

private:
    // Where a value goes: the root, the last key of an object, or the end of an array.
    Value* Slot() {
        if (stack_.empty()) return &root_;
        Value& top = *stack_.back();
        if (top.IsObject()) return &top.AsObject().back().second;
        top.AsArray().emplace_back();
        return &top.AsArray().back();
    }
    bool Put(Value v) {
        *Slot() = std::move(v);
        return true;
    }
    bool Open(Value container) {
        if (static_cast<int>(stack_.size()) >= kMaxContentDepth)
            return Fail(Where() + "nested deeper than " + std::to_string(kMaxContentDepth) +
                        " levels");
        Value* slot = Slot();
        *slot = std::move(container);
        stack_.push_back(slot);
        keyIndex_.emplace_back();
        return true;
    }
    bool Close() {
        stack_.pop_back();
        keyIndex_.pop_back();
        return true;
    }
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    // "objects[2].components[0]: ", from the containers open now.
    std::string Where() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Value& c = *stack_[i];
            if (c.IsObject()) {
                if (!path.empty()) path += '.';
                path += c.AsObject().back().first;
            } else {
                path += '[';
                path += std::to_string(c.AsArray().size() - 1);
                path += ']';
            }
        }
        return path.empty() ? std::string() : path + ": ";
    }

    std::string_view text_;
    Value root_;
    std::vector<Value*>
        stack_;  // open containers; pointers stay valid while their parent does not grow
    // The keys of each open object, once it holds kIndexFrom of them.
    std::vector<std::unique_ptr<std::unordered_set<std::string>>> keyIndex_;
    static constexpr std::size_t kIndexFrom = 16;
    std::string error_;
};

}  // namespace

Value ParseContentJson(std::string_view text, std::string* error) {
    TreeBuilder builder(text);
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok || !builder.error().empty()) {
        if (error) *error = builder.error().empty() ? "not valid JSON" : builder.error();
        return Value();
    }
    if (error) error->clear();
    return builder.TakeRoot();
}

}  // namespace kv::internal
