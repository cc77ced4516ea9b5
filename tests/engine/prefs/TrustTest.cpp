// What sits in the data folder is not always ours: a link planted where the
// profile goes, a FIFO, another copy of the game holding the profile, a
// damaged log, values of the wrong type. None of it is written through,
// adopted or lost without a word, and a read-only look changes nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <set>

#include "PrefsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace fs = std::filesystem;
namespace {

std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

bool AnyMovedAside(const fs::path& dir) {
    for (const std::string& name : Listing(dir))
        if (name.rfind("profile.db.corrupt-", 0) == 0) return true;
    return false;
}

bool Logged(const LogWatch& log, LogLevel level, const std::string& text) {
    for (const LogLine& line : log.Lines(level))
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// ---- a link or a special file where the profile goes ----

struct Planted {
    const char* name;
    const char* entry;  // profile.db or one of its side files
};

class PlantedLink : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedLink, IsMovedAsideAndItsTargetIsNeverTouched) {
    TempDir dir;
    // Someone else's file, readable and writable by us, and a valid profile at that.
    const fs::path target = dir / "elsewhere.db";
    {
        fs::create_directory(dir / "seed");
        auto store = PreferenceStore::Open(dir / "seed");
        store->SetInt("totalCoins", 5);
    }
    fs::copy_file(dir / "seed" / "profile.db", target);
    chmod(target.c_str(), 0644);
    const std::string bytes = ReadBytes(target);
    fs::create_directory(dir / "data");
    fs::create_symlink(target, dir / "data" / GetParam().entry);

    LogWatch log;
    {
        auto store = PreferenceStore::Open(dir / "data");
        EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
        EXPECT_FALSE(store->HasKey("totalCoins")) << "the link's target was read as the profile";
        store->SetInt("totalCoins", 900);
    }
    EXPECT_TRUE(HoldsBytes(target, bytes));
    EXPECT_EQ(FileMode(target), 0644u) << "the link's target had its mode changed";
    EXPECT_TRUE(AnyMovedAside(dir / "data"));
    EXPECT_TRUE(Logged(log, LogLevel::Warning, "symbolic link")) << "the log should say why";
    struct stat st;
    ASSERT_EQ(lstat((dir / "data" / "profile.db").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "a fresh profile of our own takes the place";
    EXPECT_EQ(PreferenceStore::Open(dir / "data")->GetInt("totalCoins"), 900);
}

INSTANTIATE_TEST_SUITE_P(Entries, PlantedLink,
                         ::testing::Values(Planted{"Profile", "profile.db"},
                                           Planted{"Log", "profile.db-wal"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlantedSpecialFile, AFifoIsMovedAsideWithoutWaitingOnIt) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "profile.db").c_str(), 0600), 0);
    auto store = PreferenceStore::Open(dir.path());  // a hang here is the fault
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_TRUE(AnyMovedAside(dir.path()));
}

// ---- two copies of the game on one profile ----

TEST(TwoCopies, TheSecondPlaysWithoutSavingAndTheFirstLosesNoCoin) {
    TempDir dir;
    auto first = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(first->IsSaving());
    first->SetInt("totalCoins", 100);

    LogWatch log;
    auto second = PreferenceStore::Open(dir.path());
    EXPECT_FALSE(second->IsSaving());
    EXPECT_NE(second->SaveProblem().find("in use by another copy of the game"), std::string::npos)
        << second->SaveProblem();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, plainly";
    EXPECT_EQ(second->GetInt("totalCoins"), 100) << "the second still shows the profile";

    // Both earn; only the first one's writes reach the disk, so none overwrite the other.
    first->SetInt("totalCoins", 250);
    second->SetInt("totalCoins", 180);
    EXPECT_EQ(second->GetInt("totalCoins"), 180) << "the second plays on from memory";
    second.reset();
    first.reset();
    auto after = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(after->IsSaving()) << "the lock goes with the store that held it";
    EXPECT_EQ(after->GetInt("totalCoins"), 250);
}

// ---- what is stored but cannot be used ----

TEST(StoredValues, AValueOfTheWrongTypeIsLoggedOnceWithWhatWasFound) {
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.path());
        store->SetString("totalCoins", "lots");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "profile.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "INSERT INTO preferences VALUES ('stars', 99999999999)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);

    LogWatch log;
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(Logged(log, LogLevel::Warning, "99999999999")) << "the too-large number";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store->GetInt("totalCoins", 7), 7);
    std::size_t said = 0;
    for (const LogLine& line : log.Lines(LogLevel::Warning))
        said += line.text.find("'totalCoins'") != std::string::npos &&
                line.text.find("lots") != std::string::npos;
    EXPECT_EQ(said, 1u) << "a string where a number is read: named once, with its value";
    EXPECT_EQ(store->GetString("totalCoins"), "lots") << "the value itself stays as it was";
}

// A log whose middle frame is damaged: SQLite drops it and every save after
// it without a word, so the store must say so.
TEST(WriteAheadLog, ADamagedLogIsLogged) {
    TempDir dir;
    const fs::path copy = dir / "copy";
    fs::create_directory(copy);
    {
        auto store = PreferenceStore::Open(dir.path());
        for (int i = 0; i < 20; ++i) store->SetInt("coins" + std::to_string(i), i);
        // Copied while the store is open, before the log is checkpointed on close.
        fs::copy_file(dir / "profile.db", copy / "profile.db");
        fs::copy_file(dir / "profile.db-wal", copy / "profile.db-wal");
    }
    std::string wal = ReadBytes(copy / "profile.db-wal");
    ASSERT_GT(wal.size(), 32u + 3 * (24 + 4096));
    {
        LogWatch log;
        auto sound = PreferenceStore::Open(copy);  // the copy as it was: a sound log
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(sound->GetInt("coins19"), 19);
    }
    fs::remove_all(copy);
    fs::create_directory(copy);
    {
        auto store = PreferenceStore::Open(dir.path());
        for (int i = 0; i < 20; ++i) store->SetInt("more" + std::to_string(i), i);
        fs::copy_file(dir / "profile.db", copy / "profile.db");
        fs::copy_file(dir / "profile.db-wal", copy / "profile.db-wal");
    }
    wal = ReadBytes(copy / "profile.db-wal");
    // A byte of the second frame's page flipped.
    wal[32 + (24 + 4096) + 24 + 100] ^= 0x5a;
    WriteBytes(copy / "profile.db-wal", wal);
    LogWatch log;
    auto store = PreferenceStore::Open(copy);
    EXPECT_TRUE(Logged(log, LogLevel::Error, "is damaged")) << "lost saves must be named";
}

// ---- a look that changes nothing ----

TEST(ReadOnlyLook, ChangesNothingWhateverTheProfileIsLike) {
    TempDir dir;
    {
        std::string problem;
        auto none = PreferenceStore::OpenReadOnly(dir / "not" / "made", &problem);
        EXPECT_TRUE(none->Entries().empty());
        EXPECT_TRUE(problem.empty()) << problem;
        EXPECT_FALSE(fs::exists(dir / "not")) << "no folder is made";
    }
    {
        // A profile with unsaved pages still in its log: read, and the log left as it is.
        auto writer = PreferenceStore::Open(dir.path());
        writer->SetInt("totalCoins", 321);
        const auto before = Listing(dir.path());
        const std::string wal = ReadBytes(dir / "profile.db-wal");
        std::string problem;
        auto look = PreferenceStore::OpenReadOnly(dir.path(), &problem);
        EXPECT_TRUE(problem.empty()) << problem;
        EXPECT_EQ(look->GetInt("totalCoins"), 321);
        look.reset();
        EXPECT_EQ(Listing(dir.path()), before);
        EXPECT_TRUE(HoldsBytes(dir / "profile.db-wal", wal));
        EXPECT_TRUE(writer->IsSaving()) << "a look takes no lock from the game";
    }
    TempDir damaged;
    WriteBytes(damaged / "profile.db", "coins=500\n");
    const auto before = Listing(damaged.path());
    std::string problem;
    auto look = PreferenceStore::OpenReadOnly(damaged.path(), &problem);
    EXPECT_NE(problem.find("not a valid profile"), std::string::npos) << problem;
    EXPECT_EQ(Listing(damaged.path()), before) << "a damaged file is not moved aside by a look";
    EXPECT_TRUE(HoldsBytes(damaged / "profile.db", "coins=500\n"));
}

}  // namespace
}  // namespace kv::test
