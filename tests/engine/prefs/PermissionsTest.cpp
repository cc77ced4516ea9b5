// The profile and its -wal/-shm companions are owner-only whatever the umask.

#include <gtest/gtest.h>

#include "PrefsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace {

// Opens a store under several umasks and reads the resulting modes back from the file system, then
// opens a profile whose mode was loosened between two opens. The side files are checked while the
// store is still open, the main file again after it has closed.
class ProfileFileUmask : public ::testing::TestWithParam<mode_t> {};

TEST_P(ProfileFileUmask, FilesAreOwnerOnly) {
    TempDir dir;
    const auto dataDir = dir / "kovalane";
    const auto file = dataDir / "profile.db";
    // Set only after the TempDir exists: under 0277 mkdtemp's 0700 would come out as 0500, a
    // directory its own owner cannot write to.
    ScopedUmask mask(GetParam());
    {
        auto store = PreferenceStore::Open(dataDir);
        ASSERT_TRUE(store->IsSaving()) << store->SaveProblem();
        store->SetInt("coins", 10);
        EXPECT_EQ(FileMode(dataDir), 0700u);
        EXPECT_EQ(FileMode(file), 0600u);
        // While the store is open the log and its index sit beside the file.
        for (const char* suffix : {"-wal", "-shm"}) {
            const auto sidecar = dataDir / (std::string("profile.db") + suffix);
            ASSERT_TRUE(std::filesystem::exists(sidecar)) << sidecar;
            EXPECT_EQ(FileMode(sidecar), 0600u) << sidecar;
        }
    }
    EXPECT_EQ(FileMode(file), 0600u);
}

// 0277 also takes the owner's write bit, so a file merely created with 0600 would end up as 0400.
INSTANTIATE_TEST_SUITE_P(Prefs, ProfileFileUmask, ::testing::Values(0000, 0022, 0277),
                         [](const auto& info) { return "Umask" + std::to_string(info.param); });

TEST(ProfileFile, ExistingFileOpenToOthersIsTightened) {
    TempDir dir;
    PreferenceStore::Open(dir.path())->SetInt("coins", 1);
    const auto file = dir / "profile.db";
    chmod(file.c_str(), 0666);
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_EQ(FileMode(file), 0600u);
    EXPECT_EQ(store->GetInt("coins"), 1);
}

}  // namespace
}  // namespace kv::test
