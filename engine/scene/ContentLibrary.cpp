// The content library is the one place that turns names into files under the
// content folder and files into parsed documents.
// - Each file is read and parsed once and kept: validation at start-up, every
//   later load of that scene and every prefab copy share one parsed document.
// - Names coming from game code or from other files are checked before they
//   become paths, so "../" can never reach outside the content folder.
// It never builds objects; the scene loader does that from the documents.

#include "engine/scene/ContentLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/scene/internal/ContentJson.h"

#ifndef KV_SOURCE_DIR
#define KV_SOURCE_DIR "."
#endif

namespace kv {

namespace fs = std::filesystem;

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root).lexically_normal()) {}
ContentLibrary::~ContentLibrary() = default;

fs::path ContentLibrary::DefaultContentDir() {
    if (const char* env = std::getenv("KOVALANE_CONTENT"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = (exe.parent_path() / ".." / "content").lexically_normal();
        if (fs::is_regular_file(beside / "scenes.json", ec)) return beside;
    }
    return fs::path(KV_SOURCE_DIR "/content");
}

bool ContentLibrary::IsSafeId(std::string_view id) {
    if (id.empty() || id.front() == '/' || id.back() == '/') return false;
    if (id.find('\\') != std::string_view::npos || id.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= id.size()) {
        std::size_t slash = id.find('/', start);
        std::string_view segment = id.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool ContentLibrary::LoadBuildOrder(std::string* error) {
    buildOrderRead_ = true;
    sceneNames_.clear();
    // Read through the cache: a validator may hold the parsed scenes.json while
    // asking for the build order. ClearCache() first to see a changed file.
    std::string parseError;
    const Value* doc = Document("scenes.json", &parseError);
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        sceneNames_.clear();
        return false;
    };
    const std::string file = DisplayName("scenes.json");
    if (!doc) return fail(file + ": " + parseError);
    if (!doc->IsObject()) return fail(file + ": expected an object with a \"scenes\" list");
    const Value* list = doc->Find("scenes");
    if (!list || !list->IsArray()) return fail(file + ": \"scenes\" must be a list of scene names");
    for (const Value& v : list->AsArray()) {
        if (!v.IsString() || !IsSafeId(v.AsString()) || v.AsString().find('/') != std::string::npos)
            return fail(file + ": bad scene name " + v.ToJson());
        // Two entries of one name would give a scene two build indices.
        if (std::find(sceneNames_.begin(), sceneNames_.end(), v.AsString()) != sceneNames_.end())
            return fail(file + ": scene '" + v.AsString() + "' is listed twice");
        sceneNames_.push_back(v.AsString());
    }
    // A game with no scene has nothing to start in.
    if (sceneNames_.empty()) return fail(file + ": \"scenes\" lists no scenes");
    return true;
}

void ContentLibrary::EnsureBuildOrder() const {
    if (buildOrderRead_) return;
    std::string ignored;
    const_cast<ContentLibrary*>(this)->LoadBuildOrder(&ignored);
}

const std::vector<std::string>& ContentLibrary::SceneNames() const {
    EnsureBuildOrder();
    return sceneNames_;
}

bool ContentLibrary::HasScene(std::string_view name) const {
    return SceneIndex(name) >= 0;
}

int ContentLibrary::SceneIndex(std::string_view name) const {
    const auto& names = SceneNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

bool ContentLibrary::HasPrefab(std::string_view id) const {
    if (!IsSafeId(id)) return false;
    std::error_code ec;
    return fs::is_regular_file(PrefabPath(id), ec);
}

fs::path ContentLibrary::ScenePath(std::string_view name) const {
    return root_ / "scenes" / (std::string(name) + ".json");
}

fs::path ContentLibrary::PrefabPath(std::string_view id) const {
    return root_ / "prefabs" / (std::string(id) + ".json");
}

std::string ContentLibrary::DisplayName(std::string_view relativePath) const {
    fs::path base = root_.filename();
    if (base.empty()) base = root_.parent_path().filename();
    if (base.empty()) return std::string(relativePath);
    return base.generic_string() + "/" + std::string(relativePath);
}

const Value* ContentLibrary::SceneDocument(std::string_view name, std::string* error) {
    if (!IsSafeId(name) || name.find('/') != std::string_view::npos) {
        if (error) *error = "bad scene name '" + std::string(name) + "'";
        return nullptr;
    }
    return Document("scenes/" + std::string(name) + ".json", error);
}

const Value* ContentLibrary::PrefabDocument(std::string_view id, std::string* error) {
    if (!IsSafeId(id)) {
        if (error) *error = "bad prefab id '" + std::string(id) + "'";
        return nullptr;
    }
    return Document("prefabs/" + std::string(id) + ".json", error);
}

const Value* ContentLibrary::Document(std::string_view relativePath, std::string* error) {
    std::string key(relativePath);
    if (auto it = documents_.find(key); it != documents_.end()) return it->second.get();
    std::ifstream in(root_ / key, std::ios::binary);
    std::error_code ec;
    if (!in || fs::is_directory(root_ / key, ec)) {
        if (error) *error = "file not found";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string parseError;
    Value doc = internal::ParseContentJson(text.str(), &parseError);
    if (!parseError.empty()) {
        if (error) *error = parseError;
        return nullptr;
    }
    auto owned = std::make_unique<Value>(std::move(doc));
    const Value* raw = owned.get();
    documents_.emplace(std::move(key), std::move(owned));
    return raw;
}

void ContentLibrary::ClearCache() {
    documents_.clear();
}

}  // namespace kv
