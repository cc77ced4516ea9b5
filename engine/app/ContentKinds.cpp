// The content files that belong to engine modules outside the scene loader,
// claimed for the validator here, where every module is in reach: a file no
// kind claims is an error, so each new kind of file gets its check here.

#include <set>
#include <string>

#include "engine/core/Value.h"
#include "engine/input/KeyMap.h"
#include "engine/scene/ContentValidator.h"

namespace kv {
namespace {

void CheckConfig(const ContentFile& file, std::vector<ContentError>& errors) {
    static const std::set<std::string> kSections = {"keys"};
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
}

[[maybe_unused]] const bool kConfigKind = [] {
    ContentValidator::RegisterKind("config.json", &CheckConfig);
    return true;
}();

}  // namespace
}  // namespace kv
