// The content files that belong to engine modules outside the scene loader,
// claimed for the validator here, where every module is in reach: a file no
// kind claims is an error, so each new kind of file gets its check here.

#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Value.h"
#include "engine/input/KeyMap.h"
#include "engine/physics/TrackLayout.h"
#include "engine/scene/ContentValidator.h"
#include "engine/services/ServicesConfig.h"

namespace kv {
namespace {

void CheckConfig(const ContentFile& file, std::vector<ContentError>& errors) {
    static const std::set<std::string> kSections = {"keys", "services"};
    const Value& doc = *file.document;
    if (!doc.IsObject()) {
        errors.push_back({file.displayName, "", "", "expected a JSON object"});
        return;
    }
    for (const auto& [key, value] : doc.AsObject())
        if (!kSections.count(key)) errors.push_back({file.displayName, "", key, "unknown section"});
    KeyMap keys = KeyMap::Defaults();
    std::string error;
    if (!keys.Apply(doc, file.displayName, &error)) errors.push_back({"", "", "", error});
    ServicesConfig services;
    if (!services.Apply(doc, file.displayName, &error)) errors.push_back({"", "", "", error});
}

// Sizes past any scene's scale are typos or attacks, never design: a collider
// of 3.4e38 metres or a speed of that many metres a second would overflow the
// physics' sums. Checked where they enter, naming the component and field.
constexpr double kMaxColliderMetres = 100000;
constexpr double kMaxSpeed = 10000;  // metres (or degrees) a second

bool HasSpeedInName(const std::string& field) {
    std::string lower;
    for (char c : field) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("speed") != std::string::npos;
}

void CheckSizes(const ContentFile& file, const std::string& path, const Value& component,
                const std::string& type, std::vector<ContentError>& errors) {
    const std::string where = "component " + type;
    auto outOfRange = [&](const std::string& field, const Value& v, double limit) {
        errors.push_back({file.displayName, path, where + ", field \"" + field + "\"",
                          v.ToJson() + " is out of range (-" + std::to_string(int(limit)) + " to " +
                              std::to_string(int(limit)) + ")"});
    };
    for (const auto& [field, v] : component.AsObject()) {
        if (type == "BoxCollider" && (field == "size" || field == "center") && v.IsArray()) {
            for (const Value& c : v.AsArray())
                if (c.IsNumber() && std::fabs(c.AsDouble()) > kMaxColliderMetres) {
                    outOfRange(field, v, kMaxColliderMetres);
                    break;
                }
        } else if (v.IsNumber() && HasSpeedInName(field) && std::fabs(v.AsDouble()) > kMaxSpeed) {
            outOfRange(field, v, kMaxSpeed);
        }
    }
}

// A rail line that does not join up must stop the game before it starts,
// naming the piece, rather than derail a train at run time.
void CheckTracksIn(const ContentFile& file, const Value& object, const std::string& parentPath,
                   std::vector<ContentError>& errors) {
    if (!object.IsObject()) return;
    const Value* name = object.Find("name");
    const std::string path =
        parentPath.empty() ? (name && name->IsString() ? name->AsString() : "?")
                           : parentPath + "/" + (name && name->IsString() ? name->AsString() : "?");
    if (const Value* components = object.Find("components"); components && components->IsArray()) {
        for (const Value& c : components->AsArray()) {
            if (!c.IsObject()) continue;
            const Value* type = c.Find("type");
            if (!type || !type->IsString()) continue;
            CheckSizes(file, path, c, type->AsString(), errors);
            if (type->AsString() != "RailTrack") continue;
            Value description = Value::MakeObject();
            for (const auto& [key, value] : c.AsObject())
                if (key != "type") description.Set(key, value);
            TrackLayout layout;
            std::vector<std::string> problems;
            if (!ParseTrackLayout(description, &layout, &problems))
                for (const std::string& p : problems)
                    errors.push_back({file.displayName, path, "component RailTrack", p});
        }
    }
    if (const Value* children = object.Find("children"); children && children->IsArray())
        for (const Value& child : children->AsArray()) CheckTracksIn(file, child, path, errors);
}

void CheckTracks(const ContentFile& file, std::vector<ContentError>& errors) {
    const Value& doc = *file.document;
    if (const Value* objects = doc.Find("objects"); objects && objects->IsArray())
        for (const Value& o : objects->AsArray()) CheckTracksIn(file, o, "", errors);
    if (const Value* root = doc.Find("root")) CheckTracksIn(file, *root, "", errors);
}

[[maybe_unused]] const bool kKinds = [] {
    ContentValidator::RegisterKind("config.json", &CheckConfig);
    ContentValidator::RegisterKind("scenes/*.json", &CheckTracks);
    ContentValidator::RegisterKind("prefabs/**.json", &CheckTracks);
    return true;
}();

}  // namespace
}  // namespace kv
