// A career level is only as good as its recipe: a token naming a pattern the
// scene does not list, a level with no station to stop at (it could never be
// completed), a "ts" stretch whose pattern has no station, the same pattern
// twice in a row (moving it would pull the rails from under the train) or a
// per-level table shorter than the recipes are refused before the game
// starts, naming the file, the builder and the field.

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/ContentValidator.h"
#include "game/assembly/levelManager.h"

namespace kovalane {
namespace {

// Binds one levelManager component to what its checks need. Everything but path is a reference, so
// a Builder must not outlive the CheckObject call that makes it. The member objects is the scene's
// top-level list, kept because LevelsData refers to patterns by name and HasStation has to look
// them up there.
struct Builder {
    const kv::ContentFile& file;
    const kv::Value& objects;
    const kv::Value& component;
    std::string path;
    std::vector<kv::ContentError>& errors;

    // Can be const although it appends, because errors is a reference. Findings are collected
    // rather than ending the check, so one pass can report several broken levels.
    void Error(const std::string& field, const std::string& message) const {
        errors.push_back(
            {file.displayName, path, "component levelManager, field \"" + field + "\"", message});
    }
};

// Looks only at the object's direct components, not its children, and the first match wins. The
// result points into the document, so nothing is copied.
const kv::Value* PatternComponent(const kv::Value& object) {
    const kv::Value* components = object.Find("components");
    if (!components || !components->IsArray()) return nullptr;
    for (const kv::Value& c : components->AsArray()) {
        const kv::Value* type = c.IsObject() ? c.Find("type") : nullptr;
        if (type && type->IsString() && type->AsString() == "PatternScript") return &c;
    }
    return nullptr;
}

// Whether the pattern an entry of LevelsData names has a station: 1 yes,
// 0 no, -1 unknown (a reference the loader itself checks).
int HasStation(const Builder& b, const kv::Value& entry) {
    if (!entry.IsString() || !b.objects.IsArray()) return -1;
    const std::string& name = entry.AsString();
    // The search below compares top-level names only, so an entry written as a path cannot be
    // resolved here and counts as unknown.
    if (name.find('/') != std::string::npos) return -1;
    for (const kv::Value& o : b.objects.AsArray()) {
        if (!o.IsObject()) continue;
        const kv::Value* own = o.Find("name");
        if (!own || !own->IsString() || own->AsString() != name) continue;
        const kv::Value* script = PatternComponent(o);
        // The prefab is opened only when the scene object carries no PatternScript itself. A
        // prefab that fails to load leaves script null and ends as -1; its error text is dropped
        // here.
        if (!script) {
            const kv::Value* prefab = o.Find("prefab");
            if (!prefab || !prefab->IsString() || !b.file.library) return -1;
            std::string error;
            const kv::Value* doc = b.file.library->PrefabDocument(prefab->AsString(), &error);
            const kv::Value* root = doc && doc->IsObject() ? doc->Find("root") : nullptr;
            script = root && root->IsObject() ? PatternComponent(*root) : nullptr;
        }
        if (!script) return -1;
        const kv::Value* station = script->Find("_stationInfo");
        const kv::Value* trigger =
            station && station->IsObject() ? station->Find("_StationTrigger") : nullptr;
        // The whole && chain is the condition of the ?:, so a missing _stationInfo, a trigger that
        // is not a string and an empty string all give 0.
        return trigger && trigger->IsString() && !trigger->AsString().empty() ? 1 : 0;
    }
    return -1;
}

void CheckRecipes(const Builder& b) {
    const kv::Value* list = b.component.Find("LevelsData");
    const std::vector<kv::Value> none;
    // A missing LevelsData counts as zero patterns, so the range check below then reports each
    // well-formed token.
    const std::vector<kv::Value>& patterns = list && list->IsArray() ? list->AsArray() : none;
    const int patternCount = static_cast<int>(patterns.size());
    const kv::Value* recipes = b.component.Find("levelString");
    if (!recipes || !recipes->IsArray() || recipes->AsArray().empty()) {
        b.Error("levelString", "no level recipes");
        return;
    }
    const std::vector<kv::Value>& all = recipes->AsArray();
    for (std::size_t level = 0; level < all.size(); ++level) {
        const std::string where = "level " + std::to_string(level + 1);
        if (!all[level].IsString()) continue;  // a wrong type is the loader's error to report
        const std::string& recipe = all[level].AsString();
        // Starting with one empty token means "ts0,tn1" splits into two, while "ts0," leaves an
        // empty second token that is still parsed rather than dropped.
        std::vector<std::string> tokens(1);
        for (char c : recipe) {
            if (c == ',')
                tokens.emplace_back();
            else
                tokens.back() += c;
        }
        int stations = 0;
        // A refused token skips the update of previous, so in "ts2,xx,tn2" both xx and the
        // repeated pattern 2 are reported.
        int previous = -1;
        for (const std::string& token : tokens) {
            std::string kind;
            int k = 0;
            if (!levelManager::ParseToken(token, &kind, &k) || (kind != "ts" && kind != "tn")) {
                b.Error("levelString",
                        where + ": token \"" + token +
                            "\" is not \"ts\" or \"tn\" followed by a pattern number");
                continue;
            }
            // Has to come before patterns is indexed below: with 4 patterns the valid numbers are
            // 0 to 3, and "tn4" stops here.
            if (k >= patternCount) {
                b.Error("levelString", where + ": token \"" + token + "\" names pattern " +
                                           std::to_string(k) + ", but LevelsData holds " +
                                           std::to_string(patternCount));
                continue;
            }
            if (k == previous)
                b.Error("levelString",
                        where + ": token \"" + token +
                            "\" follows the same pattern; it would be moved from under the train");
            previous = k;
            if (kind == "ts") {
                // Counted before the station lookup, so a "ts" at a pattern without a station
                // gives that one error and not "no station" as well. Only a certain 0 is reported;
                // -1 stays silent.
                ++stations;
                if (HasStation(b, patterns[static_cast<std::size_t>(k)]) == 0)
                    b.Error("levelString", where + ": token \"" + token + "\" stops at pattern " +
                                               std::to_string(k) + ", which has no station");
            }
        }
        if (stations == 0)
            b.Error("levelString", where + ": no station (\"ts\") to stop at; it could never end");
    }
    for (const char* table : {"levelTimeInSec", "levelXP", "levelMaxRewards"}) {
        const kv::Value* values = b.component.Find(table);
        if (!values || !values->IsArray()) continue;  // the scene's own values stand
        const std::vector<kv::Value>& v = values->AsArray();
        // Only a shorter table is an error; spare entries are allowed, though the loop below still
        // checks their values.
        if (v.size() < all.size())
            b.Error(table, std::to_string(v.size()) + " entries for " + std::to_string(all.size()) +
                               " levels");
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i].IsNumber() && v[i].AsInt() <= 0)
                b.Error(table, "level " + std::to_string(i + 1) + ": " +
                                   std::to_string(v[i].AsInt()) + " is not above 0");
    }
    // Skies are counted against patterns, not levels: 5 patterns need at least 5 skies however
    // many recipes there are. An absent list passes.
    if (const kv::Value* skies = b.component.Find("skyboxes");
        skies && skies->IsArray() && skies->AsArray().size() < patterns.size())
        b.Error("skyboxes", std::to_string(skies->AsArray().size()) + " skies for " +
                                std::to_string(patterns.size()) + " patterns");
}

// Walks the tree depth first. The path grows with each step, as in "Root/Track", while objects
// stays the top-level list for name lookups.
void CheckObject(const kv::ContentFile& file, const kv::Value& objects, const kv::Value& object,
                 const std::string& parent, std::vector<kv::ContentError>& errors) {
    if (!object.IsObject()) return;
    const kv::Value* name = object.Find("name");
    const std::string own = name && name->IsString() ? name->AsString() : "?";
    const std::string path = parent.empty() ? own : parent + "/" + own;
    if (const kv::Value* components = object.Find("components");
        components && components->IsArray())
        for (const kv::Value& c : components->AsArray()) {
            const kv::Value* type = c.IsObject() ? c.Find("type") : nullptr;
            if (type && type->IsString() && type->AsString() == "levelManager")
                CheckRecipes(Builder{file, objects, c, path, errors});
        }
    if (const kv::Value* children = object.Find("children"); children && children->IsArray())
        for (const kv::Value& child : children->AsArray())
            CheckObject(file, objects, child, path, errors);
}

void CheckLevelRecipes(const kv::ContentFile& file, std::vector<kv::ContentError>& errors) {
    if (const kv::Value* objects = file.document->Find("objects"); objects && objects->IsArray())
        for (const kv::Value& o : objects->AsArray()) CheckObject(file, *objects, o, "", errors);
}

// The initialiser runs before main and registers the check as a side effect; the value itself is
// never read. The unnamed namespace keeps this kRegistered and CheckObject apart from those in
// PatternContentCheck.cpp, which registers for the same scenes.
[[maybe_unused]] const bool kRegistered = [] {
    kv::ContentValidator::RegisterKind("scenes/*.json", &CheckLevelRecipes);
    return true;
}();

}  // namespace
}  // namespace kovalane
