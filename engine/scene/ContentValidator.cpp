// The content validator is the gate every content file passes before the game
// or CI trusts it.
// - Kinds are matched by path pattern, and a file no kind claims is an error:
//   a typo in a file name must not mean a file that is silently never read.
// - Scenes and prefabs are checked by really building them into a scratch
//   world (staged, never committed), so the check and the loader cannot
//   disagree about what a valid file is.
// It never runs a component hook: scratch objects are thrown away unstarted.

#include "engine/scene/ContentValidator.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <system_error>

#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/World.h"
#include "engine/scene/internal/SceneLoader.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

struct Kind {
    std::string pattern;
    ContentValidator::Validator check;
};

// Built scratch worlds share one per run, emptied after each file.
void BuildAndDiscard(SceneLoader& build, World& scratch, std::vector<ContentError>& errors) {
    build.RunToEnd();
    errors.insert(errors.end(), build.errors().begin(), build.errors().end());
    build.Discard();
    scratch.EndFrame();
}

std::string Stem(std::string_view relativePath, std::string_view folder) {
    std::string s(relativePath.substr(folder.size()));
    return s.substr(0, s.size() - 5);  // ".json"
}

void CheckSceneList(const ContentFile& file, std::vector<ContentError>& errors) {
    std::string error;
    if (!file.library->LoadBuildOrder(&error)) {
        // LoadBuildOrder names the file itself.
        errors.push_back({"", "", "", error});
        return;
    }
    for (const std::string& name : file.library->SceneNames()) {
        std::error_code ec;
        if (!fs::is_regular_file(file.library->ScenePath(name), ec))
            errors.push_back({file.displayName, "", "\"scenes\"",
                              "scene '" + name + "' has no file " +
                                  file.library->DisplayName("scenes/" + name + ".json")});
    }
}

void CheckScene(const ContentFile& file, std::vector<ContentError>& errors) {
    World scratch;
    SceneLoader build(scratch, *file.library);
    build.BeginScene(Stem(file.relativePath, "scenes/"));
    BuildAndDiscard(build, scratch, errors);
}

void CheckPrefab(const ContentFile& file, std::vector<ContentError>& errors) {
    World scratch;
    SceneLoader build(scratch, *file.library);
    build.BeginPrefab(Stem(file.relativePath, "prefabs/"));
    BuildAndDiscard(build, scratch, errors);
}

std::vector<Kind>& Kinds() {
    static std::vector<Kind> kinds = {
        {"scenes.json", &CheckSceneList},
        {"scenes/*.json", &CheckScene},
        {"prefabs/**.json", &CheckPrefab},
    };
    return kinds;
}

bool MatchFrom(std::string_view p, std::string_view s) {
    while (!p.empty()) {
        if (p.substr(0, 2) == "**") {
            std::string_view rest = p.substr(2);
            for (std::size_t i = 0; i <= s.size(); ++i)
                if (MatchFrom(rest, s.substr(i))) return true;
            return false;
        }
        if (p.front() == '*') {
            std::string_view rest = p.substr(1);
            for (std::size_t i = 0; i <= s.size(); ++i) {
                if (MatchFrom(rest, s.substr(i))) return true;
                if (i < s.size() && s[i] == '/') break;  // one segment only
            }
            return false;
        }
        if (s.empty() || s.front() != p.front()) return false;
        p.remove_prefix(1);
        s.remove_prefix(1);
    }
    return s.empty();
}

std::vector<std::string> JsonFiles(const fs::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        out.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<ContentError> CheckFiles(ContentLibrary& library, const std::vector<std::string>& files,
                                     const std::vector<Kind>& kinds, bool requireClaim) {
    std::vector<ContentError> errors;
    std::set<std::string> seen;  // a prefab used by many files reports its faults once
    auto add = [&](const ContentError& e) {
        if (seen.insert(e.ToString()).second) errors.push_back(e);
    };
    for (const std::string& rel : files) {
        ContentFile file{rel, library.DisplayName(rel), nullptr, &library};
        std::string parseError;
        file.document = library.Document(rel, &parseError);
        if (!file.document) {
            add({file.displayName, "", "", parseError});
            continue;
        }
        bool claimed = false;
        for (const Kind& k : kinds) {
            if (!ContentValidator::Matches(k.pattern, rel)) continue;
            claimed = true;
            std::vector<ContentError> found;
            k.check(file, found);
            for (const ContentError& e : found) add(e);
        }
        if (!claimed && requireClaim)
            add({file.displayName, "", "", "no validator knows this file"});
    }
    return errors;
}

}  // namespace

std::string ContentError::ToString() const {
    std::string out;
    for (const std::string* part : {&file, &objectPath, &field})
        if (!part->empty()) out += *part + ": ";
    return out + message;
}

void ContentValidator::RegisterKind(std::string pattern, Validator fn) {
    Kinds().push_back({std::move(pattern), std::move(fn)});
}

bool ContentValidator::Matches(std::string_view pattern, std::string_view relativePath) {
    return MatchFrom(pattern, relativePath);
}

std::vector<ContentError> ContentValidator::CheckScenesAndPrefabs(ContentLibrary& library) {
    const std::vector<Kind> builtIn(Kinds().begin(), Kinds().begin() + 3);
    std::vector<std::string> files;
    for (const std::string& rel : JsonFiles(library.root()))
        if (rel != "scenes.json")  // the caller has read the build order
            for (const Kind& k : builtIn)
                if (Matches(k.pattern, rel)) {
                    files.push_back(rel);
                    break;
                }
    // Every check of a scene or a prefab runs, the modules' own among them (track
    // layouts, pattern chains), so the game refuses what --validate refuses.
    std::vector<ContentError> errors = CheckFiles(library, files, Kinds(), false);
    // A scene in the build order without a file is as fatal as a bad one.
    for (const std::string& name : library.SceneNames()) {
        std::error_code ec;
        if (!fs::is_regular_file(library.ScenePath(name), ec))
            errors.push_back({library.DisplayName("scenes.json"), "", "\"scenes\"",
                              "scene '" + name + "' has no file " +
                                  library.DisplayName("scenes/" + name + ".json")});
    }
    return errors;
}

std::vector<ContentError> ContentValidator::Check(const fs::path& root, int* filesChecked) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        if (filesChecked) *filesChecked = 0;
        return {{root.generic_string(), "", "", "content folder not found"}};
    }
    ContentLibrary library(root);
    std::vector<std::string> files = JsonFiles(library.root());
    if (filesChecked) *filesChecked = static_cast<int>(files.size());
    std::vector<ContentError> errors = CheckFiles(library, files, Kinds(), true);
    if (std::find(files.begin(), files.end(), "scenes.json") == files.end())
        errors.insert(errors.begin(),
                      {library.DisplayName("scenes.json"), "", "", "file not found"});
    return errors;
}

int ContentValidator::Run(const fs::path& root, std::ostream& out) {
    int files = 0;
    std::vector<ContentError> errors = Check(root, &files);
    for (const ContentError& e : errors) out << Printable(e.ToString()) << "\n";
    out << files << " files checked, " << errors.size() << " errors\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace kv
