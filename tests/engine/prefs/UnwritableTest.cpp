// When the profile cannot be written the game plays on from memory, says why
// once, and the values already on disk come through untouched.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PrefsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace fs = std::filesystem;
namespace {

// Each test here puts an obstacle in the way of saving, opens a store or writes to it, and checks
// that the store reports the problem while values still read back from memory. Tests that begin
// with a seeded profile end by reopening it with the obstacle gone and expecting the seeded
// values. Obstacles made through scoped objects end with their block, so the inner braces decide
// when the disk accepts writes again. A LogWatch sees only lines logged after its construction, so
// it has to exist before the step that fails.
constexpr const char* kProblemStart = "Progress cannot be saved: ";

// The log must span exactly one failure, since any other error line breaks the count. rfind with
// position 0 is a starts-with test. The ASSERT keeps errors[0] from being read on an empty list,
// but it returns from this helper only and the calling test goes on.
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
    // This replaces coins, so callers check their own value of it before calling here or set it
    // again afterwards.
    store.SetInt("coins", 90);
    store.SetString("name", "Ana");
    // Set and then deleted, so that the key's absence below comes from DeleteKey and not from its
    // never having been there.
    store.SetInt("stars", 2);
    store.DeleteKey("stars");
    EXPECT_EQ(store.GetInt("coins"), 90);
    EXPECT_EQ(store.GetString("name"), "Ana");
    EXPECT_FALSE(store.HasKey("stars"));
}

// The store closes on return, so callers lock or copy a profile nobody holds open. The two keys
// written here are the ones ExpectSeededProfileIntact counts.
void SeedProfile(const fs::path& dir) {
    auto store = PreferenceStore::Open(dir);
    ASSERT_TRUE(store->IsSaving()) << store->SaveProblem();
    store->SetInt("coins", 100);
    store->SetString("train.owned", "steam,diesel");
}

// Call this only after the obstacle is lifted, because it expects a store that saves. Coins at 100
// shows that no value set in memory reached the disk, and the count of 2 shows that the extra
// "name" key from ExpectMemoryWorks did not either.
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
    // A regular file as a parent makes creating the folder fail for every user, root included, so
    // no skip is needed.
    WriteBytes(dir / "not-a-dir", "x");
    LogWatch log;
    auto store = PreferenceStore::Open(dir / "not-a-dir" / "kovalane");
    EXPECT_EQ(store->FilePath(), dir / "not-a-dir" / "kovalane" / "profile.db");
    ExpectOneClearProblem(*store, log);
    ExpectMemoryWorks(*store);
    // Counted again because the writes in ExpectMemoryWorks must not log the problem a second
    // time.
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
        // Started after the open, so it covers the refused write alone.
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
        // The fault is already off here, so a store that resumed saving would put 170 on disk and
        // the check for 100 below would fail.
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
        // Declared before the store, so it is destroyed after it and writes are still refused
        // while the store closes.
        ScopedWriteFailure diskFull;
        LogWatch log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("coins"), 100);  // the player still sees their profile
        store->SetInt("coins", 101);
        // Checked after SetInt because, with a profile already there, a full disk shows at the
        // first write.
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
        // No value has been set yet: with no profile in place, opening has to write one, so the
        // problem is already known.
        ExpectOneClearProblem(*store, log);
        ExpectMemoryWorks(*store);
    }
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    // The values set in memory during the fault must not turn up in the new profile.
    EXPECT_TRUE(store->Entries().empty());
}

// A profile that cannot be written is refused when it opens (not at the first
// write, as a full disk is): the player still sees it, plays on in memory, and
// the file keeps every byte. Made so by file modes (skipped as root, who
// ignores them) and by the injected fault, which goes the same way as anyone.
struct LockedCase {
    Unwritable what;
    MadeBy how;
};

class LockedProfile : public testing::TestWithParam<LockedCase> {};

TEST_P(LockedProfile, IsReadButNeverWritten) {
    const LockedCase c = GetParam();
    if (c.how == MadeBy::Permissions && RunningAsRoot())
        GTEST_SKIP() << "root ignores file permissions; the injected fault covers this as root";
    TempDir dir;
    SeedProfile(dir.path());
    const fs::path file = dir / "profile.db";
    const std::string bytes = ReadBytes(file);
    {
        ScopedUnwritable locked(c.what, c.how, dir.path());
        LogWatch log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("coins"), 100);
        EXPECT_EQ(store->GetString("train.owned"), "steam,diesel");
        ExpectOneClearProblem(*store, log);
        // Both ways of locking it must lead to the same fallback read.
        const char* how = c.what == Unwritable::Directory ? " values read from the main file alone"
                                                          : " values read read-only";
        const auto debug = log.Lines(LogLevel::Debug);
        EXPECT_TRUE(std::any_of(debug.begin(), debug.end(),
                                [&](const LogLine& line) {
                                    // For a locked file the text sought is "Preferences: 2 values
                                    // read read-only". The 2 is the number of keys SeedProfile
                                    // writes, so the two change together.
                                    return line.text.find(std::string("Preferences: 2") + how) !=
                                           std::string::npos;
                                }))
            << "expected the profile to be read" << how;
        ExpectMemoryWorks(*store);
        // Closed by hand so that the mode below is read after the store is done with the file but
        // before the lock's release sets it back to 0600.
        store.reset();
        if (c.how == MadeBy::Permissions && c.what == Unwritable::File) {
            EXPECT_EQ(FileMode(file), 0400u);  // the player's choice is kept
        }
    }
    // Compared before the next call, which opens the profile for saving and could itself change
    // the file.
    EXPECT_TRUE(HoldsBytes(file, bytes));
    ExpectSeededProfileIntact(dir.path());
}

INSTANTIATE_TEST_SUITE_P(UnwritableProfile, LockedProfile,
                         testing::Values(LockedCase{Unwritable::Directory, MadeBy::Permissions},
                                         LockedCase{Unwritable::Directory, MadeBy::InjectedFault},
                                         LockedCase{Unwritable::File, MadeBy::Permissions},
                                         LockedCase{Unwritable::File, MadeBy::InjectedFault}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique in the suite.
                             return std::string(Describe(info.param.what, info.param.how));
                         });

// Only the means varies, as there is no profile file yet whose mode could be changed.
class LockedDirectory : public testing::TestWithParam<MadeBy> {};

TEST_P(LockedDirectory, RefusesAFirstProfileAndStaysEmpty) {
    if (GetParam() == MadeBy::Permissions && RunningAsRoot())
        GTEST_SKIP() << "root ignores file permissions; the injected fault covers this as root";
    TempDir dir;
    {
        ScopedUnwritable locked(Unwritable::Directory, GetParam(), dir.path());
        LogWatch log;
        auto store = PreferenceStore::Open(dir.path());
        ExpectOneClearProblem(*store, log);
        ExpectMemoryWorks(*store);
    }
    // Not even a side file may remain from the failed attempt.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(UnwritableProfile, LockedDirectory,
                         testing::Values(MadeBy::Permissions, MadeBy::InjectedFault),
                         [](const auto& info) {
                             return std::string(info.param == MadeBy::Permissions
                                                    ? "ByPermissions"
                                                    : "ByInjectedFault");
                         });

}  // namespace
}  // namespace kv::test
