// Fuzz entry for the content loader. The bytes become both scenes/Fuzz.json
// and prefabs/Fuzz.json of a scratch content folder (beside a small valid
// prefab, "Part", that a mutated file may name), then go through the whole of
// --validate (every module's checks, track layouts and pattern chains among
// them), the checks the game runs before it starts, and a staged build into a
// scratch world that is thrown away. Nothing is committed: no component gets a call.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/World.h"
#include "engine/scene/internal/SceneLoader.h"
#include "fuzz/targets/FuzzTargets.h"

namespace kvfuzz {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

struct ScratchContent {
    fs::path root;
    ScratchContent() {
        std::error_code ec;
        // A file rewritten at every run: memory-backed /dev/shm is many times
        // faster than a disk's truncating opens, where the machine has it.
        fs::path base = "/dev/shm";
        if (!fs::is_directory(base, ec) || access(base.c_str(), W_OK) != 0)
            base = fs::temp_directory_path(ec);
        std::string templ = (base / "kovalane-fuzz-content-XXXXXX").string();
        if (!mkdtemp(templ.data())) FuzzCheckFailed("cannot make a scratch content folder");
        root = templ;
        fs::create_directories(root / "scenes", ec);
        fs::create_directories(root / "prefabs", ec);
        const std::string order = R"({"scenes": ["Fuzz"]})";
        WriteFile(root / "scenes.json", order.data(), order.size());
        const std::string part =
            R"({"name": "Part", "root": {"name": "Part", "children": [{"name": "Inner"}]}})";
        WriteFile(root / "prefabs" / "Part.json", part.data(), part.size());
    }
    ~ScratchContent() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

}  // namespace

int FuzzContent(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    static ScratchContent scratch;
    WriteFile(scratch.root / "scenes" / "Fuzz.json", data, size);
    WriteFile(scratch.root / "prefabs" / "Fuzz.json", data, size);

    {
        kv::ContentLibrary library(scratch.root);
        std::string error;
        if (!library.LoadBuildOrder(&error))
            FuzzCheckFailed("the scratch build order did not load");
        (void)kv::ContentValidator::CheckScenesAndPrefabs(library);
    }
    {
        int files = 0;
        const auto errors = kv::ContentValidator::Check(scratch.root, &files);
        KVFUZZ_CHECK(files >= 3);
        for (const kv::ContentError& e : errors) KVFUZZ_CHECK(!e.ToString().empty());
    }
    for (int asPrefab = 0; asPrefab < 2; ++asPrefab) {
        kv::ContentLibrary library(scratch.root);
        kv::World world;
        kv::SceneLoader loader(world, library);
        const bool began = asPrefab ? loader.BeginPrefab("Fuzz") : loader.BeginScene("Fuzz");
        // Small slices, as an asynchronous load does, so the stepping is exercised too.
        float progress = loader.Progress();
        for (int guard = 0; began && !loader.Step(3); ++guard) {
            KVFUZZ_CHECK(loader.Progress() >= progress);
            progress = loader.Progress();
            KVFUZZ_CHECK(guard < 1000000);
        }
        KVFUZZ_CHECK(loader.Finished());
        // A failed build must say why.
        KVFUZZ_CHECK(!loader.Failed() || !loader.errors().empty());
        (void)loader.ErrorText();
        loader.Discard();
        world.EndFrame();
    }
    return 0;
}

}  // namespace kvfuzz
