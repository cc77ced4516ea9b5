// Target addressing for scenario files. Everything goes through the type
// registry, so any field a class declares for the loader can be read and set
// by a scenario with no extra code in the class.

#include "engine/app/internal/ScenarioTargets.h"

#include <map>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv {
namespace {

// Built on first use, so a registration made during static initialization finds a live map. Parse
// keeps pointers to the mapped values; std::map leaves them valid when other entries are added, so
// a container that moves its elements would not do here.
std::map<std::string, ScenarioEngineTarget, std::less<>>& EngineTargets() {
    static std::map<std::string, ScenarioEngineTarget, std::less<>> targets;
    return targets;
}

// Resolves object paths against the whole world when a scenario sets a reference.
class WorldResolver : public ReferenceResolver {
public:
    explicit WorldResolver(World& w) : world_(w) {}
    GameObject* ResolveObject(std::string_view path) const override {
        return world_.FindByPath(path, true);
    }

private:
    World& world_;
};

// Empty pieces are kept: "a##b" gives "a", "", "b", and "a#" gives "a", "". Only the empty string
// gives an empty list.
Value SplitHashes(const std::string& s) {
    Value list = Value::MakeArray();
    std::size_t start = 0;
    if (s.empty()) return list;
    while (true) {
        std::size_t hash = s.find('#', start);
        // For the last piece hash is npos, and substr cuts the oversized count at the end of the
        // string.
        list.Push(Value(s.substr(start, hash - start)));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    return list;
}

}  // namespace

void RegisterScenarioTarget(const std::string& name, ScenarioEngineTarget target) {
    // Replacing assigns into the existing entry, so a target parsed earlier uses the new functions
    // from then on.
    EngineTargets()[name] = std::move(target);
}

// Members are set here but never cleared, so each text needs a fresh ScenarioTarget. Success
// leaves exactly one route for the other methods: engineTarget_, enabledFlag_, or field_ together
// with type_.
bool ScenarioTarget::Parse(std::string_view text, std::string* error) {
    text_ = std::string(text);
    std::string_view rest = text;
    // The last colon splits, so an object path may itself contain colons: "A:B:Door.open" gives
    // path "A:B" and "Door.open".
    auto colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
        path_ = std::string(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
        if (path_.empty()) {
            *error = "target \"" + text_ + "\": empty object path before ':'";
            return false;
        }
    }
    // The first dot splits, so any further dots stay in the field name. A dot at either end would
    // leave the class or the field empty.
    auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
        *error = "target \"" + text_ + "\": expected Class.field, Path:Class.field or global.field";
        return false;
    }
    std::string cls(rest.substr(0, dot));
    std::string field(rest.substr(dot + 1));
    if (cls == "global") cls = "GlobalVariables";

    // Engine values are tried before the type registry and win over a class field of the same
    // name. A "global." name has already become "GlobalVariables." by this point.
    if (path_.empty()) {
        auto& targets = EngineTargets();
        auto it = targets.find(cls + "." + field);
        if (it != targets.end()) {
            engineTarget_ = &it->second;
            return true;
        }
    }
    type_ = TypeRegistry::Get().Find(cls);
    if (!type_) {
        *error = "target \"" + text_ + "\": no class named " + cls;
        return false;
    }
    // With a path the text means one object's component, so static fields are not considered.
    if (path_.empty()) {
        if (const FieldInfo* f = type_->FindStaticField(field)) {
            field_ = f;
            staticField_ = true;
            return true;
        }
    }
    if (!type_->isComponent) {
        *error = "target \"" + text_ + "\": " + cls + " has no static field " + field;
        return false;
    }
    field_ = type_->FindField(field);
    if (!field_) {
        // Reached only when the class declares no field of that name, so a declared "enabled"
        // takes precedence over the component's own flag.
        if (field == "enabled") {
            enabledFlag_ = true;
            return true;
        }
        *error = "target \"" + text_ + "\": " + cls + " has no field " + field;
        return false;
    }
    return true;
}

// Looked up afresh on each call, so a target can be parsed before its object exists and follows
// whatever the world holds now.
Component* ScenarioTarget::FindComponent(World& world, std::string* error) const {
    if (!path_.empty()) {
        GameObject* o = world.FindByPath(path_, true);
        if (!o) {
            *error = "no object at " + path_;
            return nullptr;
        }
        Component* c = o->GetComponent(*type_);
        if (!c) *error = "object " + path_ + " has no " + type_->name;
        return c;
    }
    // An active component is preferred; the wider search runs only when there is none.
    Component* c = world.FindComponentOfType(*type_, false);
    if (!c) c = world.FindComponentOfType(*type_, true);
    if (!c) *error = "no " + type_->name + " in the loaded scenes";
    return c;
}

// A null result is ambiguous: normal for a static field, a failure otherwise. Callers therefore
// test staticField_ alongside it.
void* ScenarioTarget::SelfOf(World& world, std::string* error) const {
    if (staticField_) return nullptr;
    return FindComponent(world, error);
}

bool ScenarioTarget::Read(World& world, Value* out, std::string* error) const {
    if (engineTarget_) {
        *out = engineTarget_->read();
        return true;
    }
    if (enabledFlag_) {
        Component* c = FindComponent(world, error);
        if (!c) return false;
        *out = Value(c->enabled());
        return true;
    }
    void* self = SelfOf(world, error);
    if (!self && !staticField_) return false;
    *out = ReadField(*field_, self);
    return true;
}

// On false, `malformed` tells the two failures apart: true means the value or target can't work,
// false means the component was not found, which may change later.
bool ScenarioTarget::Write(World& world, const Value& v, bool* malformed,
                           std::string* error) const {
    *malformed = false;
    if (engineTarget_) {
        if (!engineTarget_->write) {
            *malformed = true;
            *error = "target \"" + text_ + "\" cannot be set";
            return false;
        }
        if (!engineTarget_->write(v, error)) {
            *malformed = true;
            return false;
        }
        return true;
    }
    if (enabledFlag_) {
        // The type is checked before the component is looked up, so a wrong value is reported as
        // malformed even while the object is missing.
        if (!v.IsBool()) {
            *malformed = true;
            *error = std::string("expected bool, got ") + v.KindName();
            return false;
        }
        Component* c = FindComponent(world, error);
        if (!c) return false;
        c->setEnabled(v.AsBool());
        return true;
    }
    void* self = SelfOf(world, error);
    if (!self && !staticField_) return false;
    Value value = v;
    // Applies the same splitting as Normalize, so a written "a#b" and an expected "a#b" both
    // become the same two-item list. A value that is already a list passes through as it is.
    if (field_->codec->isStringList && v.IsString()) value = SplitHashes(v.AsString());
    WorldResolver resolver(world);
    std::string why;
    if (!WriteField(*field_, self, value, &resolver, &why)) {
        *malformed = true;
        *error = "target \"" + text_ + "\": " + why;
        return false;
    }
    return true;
}

// Needs no World, so an expected value can be checked before any object exists. Engine targets
// accept any value here, as they carry no type to check against.
bool ScenarioTarget::Normalize(const Value& in, Value* out, std::string* error) const {
    if (engineTarget_) {
        *out = in;
        return true;
    }
    if (enabledFlag_) {
        if (!in.IsBool()) {
            *error = std::string("expected bool, got ") + in.KindName();
            return false;
        }
        *out = in;
        return true;
    }
    Value value = in;
    if (field_->codec->isStringList && in.IsString()) value = SplitHashes(in.AsString());
    // A codec without a normalize step takes the value as given, apart from the splitting above.
    if (!field_->codec->normalize) {
        *out = value;
        return true;
    }
    std::string why;
    if (!field_->codec->normalize(value, out, &why)) {
        *error = "target \"" + text_ + "\" (" + field_->codec->describe() + "): " + why;
        return false;
    }
    return true;
}

// Call only after a successful Parse, since field_ is dereferenced. The match is on the codec's
// description, so a numeric codec described by any other word counts as not numeric until it is
// added here.
bool ScenarioTarget::IsNumeric() const {
    if (engineTarget_) return true;  // engine values are numbers or names; checked at run time
    if (enabledFlag_) return false;
    const std::string d = field_->codec->describe();
    return d == "int" || d == "float" || d == "double";
}

}  // namespace kv
