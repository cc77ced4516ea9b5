#pragma once
// How a scenario names a value: `Class.field` (a static field, or the field of
// the first active component of that class), `Path:Class.field` (the component
// on that object), `global.field`, or an engine value such as `Time.timeScale`.
// Internal to the scenario runner.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Forward.h"
#include "engine/core/Value.h"

namespace kv {

/// An engine value a scenario may read (and perhaps write).
struct ScenarioEngineTarget {
    std::function<Value()> read;
    // Empty = read-only. Returns false with a message on a bad value.
    std::function<bool(const Value&, std::string*)> write;
};

/// Adds or replaces an engine target ("Audio.masterVolume").
void RegisterScenarioTarget(const std::string& name, ScenarioEngineTarget target);

class ScenarioTarget {
public:
    /// Checks the target names a known class and field (or engine value); false
    /// with a message if not: a malformed scenario.
    bool Parse(std::string_view text, std::string* error);

    /// The current value; false with a message when its object or component
    /// does not exist (yet).
    bool Read(World& world, Value* out, std::string* error) const;
    /// Assigns a value; `malformed` is set when the value has the wrong type.
    bool Write(World& world, const Value& v, bool* malformed, std::string* error) const;
    /// The expected value read as the field's type ("GamePlay" -> the enum, a
    /// "#"-joined string -> a string list); false if it cannot be that type.
    bool Normalize(const Value& in, Value* out, std::string* error) const;
    /// A number, bool, string ... field: comparisons above/below need a number.
    bool IsNumeric() const;

    const std::string& text() const { return text_; }

private:
    Component* FindComponent(World& world, std::string* error) const;
    // The component a field belongs to; nullptr for static fields or when missing.
    void* SelfOf(World& world, std::string* error) const;

    std::string text_;
    std::string path_;  // object path, empty unless "Path:Class.field"
    const TypeInfo* type_ = nullptr;
    const FieldInfo* field_ = nullptr;  // null for "enabled" and engine targets
    bool staticField_ = false;
    bool enabledFlag_ = false;  // the component's own enabled flag
    const ScenarioEngineTarget* engineTarget_ = nullptr;
};

}  // namespace kv
