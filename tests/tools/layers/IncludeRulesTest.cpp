// The one-way include rule, read from the source tree: the engine never
// includes the game; the game and the tools include only the engine's public
// headers (no internal/, no platform folder); SDL is included only by the
// desktop platform; no engine file outside a platform folder includes one.
// docs/architecture.md says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;  // relative to the source tree
    std::string path;  // as written between the quotes or angle brackets
    bool angled = false;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
    const fs::path root(KV_SOURCE_DIR);
    std::vector<Include> out;
    const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp"))
            continue;
        std::ifstream in(p);
        std::smatch m;
        for (std::string text; std::getline(in, text);)
            if (std::regex_search(text, m, line))
                out.push_back({fs::relative(p, root).generic_string(), m[2], m[1] == "<"});
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "engine/app/platform/sdl/SdlPlatform.h" -> "engine/app/platform/sdl/"; "" elsewhere.
std::string PlatformFolder(const std::string& path) {
    static const std::regex folder(R"(^(engine/app/platform/[^/]+/))");
    std::smatch m;
    return std::regex_search(path, m, folder) ? m[1].str() : "";
}

TEST(IncludeRules, TheEngineNeverIncludesTheGame) {
    for (const Include& i : IncludesUnder("engine"))
        EXPECT_FALSE(!i.angled && StartsWith(i.path, "game/")) << i.file << " includes " << i.path;
}

TEST(IncludeRules, TheGameAndToolsSeeOnlyTheEnginesPublicHeaders) {
    static const std::regex internal(R"(^engine/[^/]+/(.*/)?internal/)");
    for (const char* folder : {"game", "tools"}) {
        for (const Include& i : IncludesUnder(folder)) {
            if (i.angled) continue;
            EXPECT_FALSE(std::regex_search(i.path, internal)) << i.file << " includes " << i.path;
            EXPECT_EQ(PlatformFolder(i.path), "") << i.file << " includes " << i.path;
        }
    }
}

TEST(IncludeRules, OnlyThePlatformFolderKnowsItsPlatform) {
    for (const char* folder : {"engine", "game", "tools", "bench", "fuzz"}) {
        for (const Include& i : IncludesUnder(folder)) {
            const std::string home = PlatformFolder(i.file);
            if (i.angled) {
                const bool sdl = StartsWith(i.path, "SDL");
                EXPECT_FALSE(sdl && home != "engine/app/platform/sdl/")
                    << i.file << " includes <" << i.path << ">";
            } else {
                const std::string target = PlatformFolder(i.path);
                EXPECT_TRUE(target.empty() || target == home) << i.file << " includes " << i.path;
            }
        }
    }
}

TEST(IncludeRules, CoreStandsOnNothingElseOfTheEngine) {
    for (const Include& i : IncludesUnder("engine/core"))
        EXPECT_FALSE(!i.angled && StartsWith(i.path, "engine/") &&
                     !StartsWith(i.path, "engine/core/"))
            << i.file << " includes " << i.path;
}

}  // namespace
