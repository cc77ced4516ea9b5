#pragma once
// Checks every JSON file under a content folder before the game may use it.
// Each kind of file (scene list, scenes, prefabs, and whatever other modules
// register: track layouts, config) has its own check; a file no kind claims is
// an error, so a misplaced or misnamed file cannot slip through unread.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Forward.h"

namespace kv {

/// One problem in a content file. Empty parts are left out of ToString():
/// "content/scenes/Boot.json: GameManager/Child: component T, field \"x\": message".
struct ContentError {
    std::string file;        // display name, "content/scenes/Boot.json"
    std::string objectPath;  // path of the object inside the file, if any
    std::string field;       // what inside the object: component and field, or a key
    std::string message;
    std::string ToString() const;
};

/// What a kind's check is handed: the parsed file and the library it lives in
/// (to look at other files, e.g. a prefab a layout names).
struct ContentFile {
    std::string relativePath;  // "tracks/Level_1.json", always with '/'
    std::string displayName;   // "content/tracks/Level_1.json"
    const Value* document = nullptr;
    ContentLibrary* library = nullptr;
};

class ContentValidator {
public:
    using Validator =
        std::function<void(const ContentFile& file, std::vector<ContentError>& errors)>;

    /// Claims the files matching a pattern relative to the root: '*' matches
    /// within one path segment, '**' across segments ("tracks/*.json",
    /// "prefabs/**.json"). Several kinds may claim one file; all of them run.
    static void RegisterKind(std::string pattern, Validator fn);
    /// True if the pattern matches the relative path.
    static bool Matches(std::string_view pattern, std::string_view relativePath);

    /// Every problem of every .json file under root, in file order.
    static std::vector<ContentError> Check(const std::filesystem::path& root,
                                           int* filesChecked = nullptr);
    /// Only the files the scene loader reads (scenes.json, scenes/*.json,
    /// prefabs/**.json), each built into a scratch world and thrown away, with
    /// every check registered for them: what the game checks before it starts.
    static std::vector<ContentError> CheckScenesAndPrefabs(ContentLibrary& library);
    /// Prints every error, then "N files checked, N errors"; 0 if none, else 1.
    static int Run(const std::filesystem::path& root, std::ostream& out);
};

}  // namespace kv
