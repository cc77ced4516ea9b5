// A random chain must avoid the pattern under the train and the one it has
// just left, so it needs a third to draw: a scene that chains at random with
// fewer patterns is refused before the game starts, naming the manager. A
// manager in any mode with no pattern at all would lay no track.

#include <string>

#include "engine/core/Value.h"
#include "engine/scene/ContentValidator.h"

namespace kovalane {
namespace {

bool IsRandomMode(const kv::Value* mode) {
    if (!mode) return true;  // the manager's default
    if (mode->IsString()) return mode->AsString() == "Random";
    if (mode->IsNumber()) return mode->AsInt() == 0;
    return false;  // a wrong type is the loader's error to report
}

void CheckObject(const kv::ContentFile& file, const kv::Value& object, const std::string& parent,
                 std::vector<kv::ContentError>& errors) {
    if (!object.IsObject()) return;
    const kv::Value* name = object.Find("name");
    const std::string own = name && name->IsString() ? name->AsString() : "?";
    const std::string path = parent.empty() ? own : parent + "/" + own;
    if (const kv::Value* components = object.Find("components");
        components && components->IsArray())
        for (const kv::Value& c : components->AsArray()) {
            if (!c.IsObject()) continue;
            const kv::Value* type = c.Find("type");
            if (!type || !type->IsString() || type->AsString() != "PatternManager") continue;
            const kv::Value* list = c.Find("Patterns");
            const std::size_t n = list && list->IsArray() ? list->AsArray().size() : 0;
            if (n == 0) {
                errors.push_back({file.displayName, path,
                                  "component PatternManager, field \"Patterns\"",
                                  "no patterns: the manager would lay no track"});
                continue;
            }
            if (!IsRandomMode(c.Find("PatternsGeneration"))) continue;
            if (n < 3)
                errors.push_back(
                    {file.displayName, path, "component PatternManager, field \"Patterns\"",
                     "random chaining needs at least 3 patterns, got " + std::to_string(n)});
        }
    if (const kv::Value* children = object.Find("children"); children && children->IsArray())
        for (const kv::Value& child : children->AsArray()) CheckObject(file, child, path, errors);
}

void CheckPatternChains(const kv::ContentFile& file, std::vector<kv::ContentError>& errors) {
    if (const kv::Value* objects = file.document->Find("objects"); objects && objects->IsArray())
        for (const kv::Value& o : objects->AsArray()) CheckObject(file, o, "", errors);
}

[[maybe_unused]] const bool kRegistered = [] {
    kv::ContentValidator::RegisterKind("scenes/*.json", &CheckPatternChains);
    return true;
}();

}  // namespace
}  // namespace kovalane
