// When the profile cannot be written the game plays on from memory, says why
// once, and the values already on disk come through untouched.

#include <gtest/gtest.h>

#include "PrefsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace fs = std::filesystem;
namespace {

constexpr const char* kProblemStart = "Progress cannot be saved: ";

void ExpectOneClearProblem(const PreferenceStore& store, const LogWatch& log) {
    EXPECT_FALSE(store.IsSaving());
    EXPECT_EQ(store.SaveProblem().rfind(kProblemStart, 0), 0u) << store.SaveProblem();
    EXPECT_NE(store.SaveProblem().find(store.FilePath().string()), std::string::npos)
        << store.SaveProblem();
    EXPECT_EQ(store.SaveProblem().find('\n'), std::string::npos);
    const auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(store.SaveProblem()), std::string::npos) << errors[0].text;
}

// Plays a little in memory: values must still read back as written.
void ExpectMemoryWorks(PreferenceStore& store) {
    store.SetInt("coins", 90);
    store.SetString("name", "Ana");
    store.SetInt("stars", 2);
    store.DeleteKey("stars");
    EXPECT_EQ(store.GetInt("coins"), 90);
    EXPECT_EQ(store.GetString("name"), "Ana");
    EXPECT_FALSE(store.HasKey("stars"));
}

void SeedProfile(const fs::path& dir) {
    auto store = PreferenceStore::Open(dir);
    ASSERT_TRUE(store->IsSaving()) << store->SaveProblem();
    store->SetInt("coins", 100);
    store->SetString("train.owned", "steam,diesel");
}

void ExpectSeededProfileIntact(const fs::path& dir) {
    LogWatch log;
    auto store = PreferenceStore::Open(dir);
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_EQ(store->GetString("train.owned"), "steam,diesel");
    EXPECT_EQ(store->Entries().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "the profile was treated as damaged";
}

TEST(UnwritableProfile, DataDirectoryUnderARegularFile) {
    TempDir dir;
    WriteBytes(dir / "not-a-dir", "x");
    LogWatch log;
    auto store = PreferenceStore::Open(dir / "not-a-dir" / "kovalane");
    EXPECT_EQ(store->FilePath(), dir / "not-a-dir" / "kovalane" / "profile.db");
    ExpectOneClearProblem(*store, log);
    ExpectMemoryWorks(*store);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(HoldsBytes(dir / "not-a-dir", "x"));
}

TEST(UnwritableProfile, ProfilePathIsADirectory) {
    TempDir dir;
    fs::create_directory(dir / "profile.db");
    LogWatch log;
    auto store = PreferenceStore::Open(dir.path());
    ExpectOneClearProblem(*store, log);
    ExpectMemoryWorks(*store);
    EXPECT_TRUE(fs::is_directory(dir / "profile.db"));
}

TEST(UnwritableProfile, NoDataDirectoryAtAll) {
    LogWatch log;
    auto store = PreferenceStore::Open("");
    EXPECT_FALSE(store->IsSaving());
    EXPECT_EQ(store->SaveProblem().rfind(kProblemStart, 0), 0u) << store->SaveProblem();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    ExpectMemoryWorks(*store);
}

TEST(UnwritableProfile, DiskRefusesAWriteLater) {
    TempDir dir;
    SeedProfile(dir.path());
    {
        auto store = PreferenceStore::Open(dir.path());
        ASSERT_TRUE(store->IsSaving());
        LogWatch log;
        {
            ScopedWriteFailure diskFull;
            store->SetInt("coins", 150);
            EXPECT_EQ(store->GetInt("coins"), 150);
            ExpectOneClearProblem(*store, log);
            ExpectMemoryWorks(*store);
        }
        // Once stopped it stays stopped: writing again later could leave a profile that is
        // half before and half after the failure.
        store->SetInt("coins", 170);
        EXPECT_FALSE(store->IsSaving());
        EXPECT_EQ(store->GetInt("coins"), 170);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    ExpectSeededProfileIntact(dir.path());
}

TEST(UnwritableProfile, DiskRefusesWritesFromTheStart) {
    TempDir dir;
    SeedProfile(dir.path());
    {
        ScopedWriteFailure diskFull;
        LogWatch log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("coins"), 100);  // the player still sees their profile
        store->SetInt("coins", 101);
        ExpectOneClearProblem(*store, log);
        EXPECT_EQ(store->GetInt("coins"), 101);
    }
    ExpectSeededProfileIntact(dir.path());
}

TEST(UnwritableProfile, DiskRefusesTheFirstProfile) {
    TempDir dir;
    {
        ScopedWriteFailure diskFull;
        LogWatch log;
        auto store = PreferenceStore::Open(dir.path());
        ExpectOneClearProblem(*store, log);
        ExpectMemoryWorks(*store);
    }
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_TRUE(store->Entries().empty());
}

// The permission variants: root ignores file modes, so they only run as a player would.
TEST(UnwritableProfile, ReadOnlyDirectory) {
    if (RunningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
    TempDir dir;
    SeedProfile(dir.path());
    const std::string bytes = ReadBytes(dir / "profile.db");
    chmod(dir.path().c_str(), 0500);
    {
        LogWatch log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("coins"), 100);
        EXPECT_EQ(store->GetString("train.owned"), "steam,diesel");
        ExpectOneClearProblem(*store, log);
        ExpectMemoryWorks(*store);
    }
    chmod(dir.path().c_str(), 0700);
    EXPECT_TRUE(HoldsBytes(dir / "profile.db", bytes));
    ExpectSeededProfileIntact(dir.path());
}

TEST(UnwritableProfile, ReadOnlyFile) {
    if (RunningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
    TempDir dir;
    SeedProfile(dir.path());
    const auto file = dir / "profile.db";
    const std::string bytes = ReadBytes(file);
    chmod(file.c_str(), 0400);
    {
        LogWatch log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("coins"), 100);
        ExpectOneClearProblem(*store, log);
        ExpectMemoryWorks(*store);
    }
    EXPECT_EQ(FileMode(file), 0400u);  // the player's choice is kept
    chmod(file.c_str(), 0600);
    EXPECT_TRUE(HoldsBytes(file, bytes));
    ExpectSeededProfileIntact(dir.path());
}

}  // namespace
}  // namespace kv::test
