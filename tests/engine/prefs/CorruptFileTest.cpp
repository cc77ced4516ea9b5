// A profile file that is not a valid database is moved aside with its bytes
// intact, a fresh profile starts, and nothing is ever overwritten.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <regex>

#include "PrefsTestSupport.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace fs = std::filesystem;
namespace {

// Plants damaged, foreign or empty files as profile.db, lets PreferenceStore::Open meet them, and
// compares what is left in the directory byte for byte. The helpers make noise from fixed seeds or
// cut up real SQLite files, and MovedAside finds the renamed files by the pattern of their names.
// The parameterized suite runs one flow over the whole damage table, while separate tests cover
// side files, names already taken, a zero-length file and a directory that cannot be written. Each
// test works in its own TempDir, so the counts of moved files start from zero.
std::string RandomBytes(std::size_t n, std::uint64_t seed) {
    Random random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random.NextU64() & 0xff);
    return bytes;
}

// A real profile spread over several pages, as bytes.
std::string ProfileBytes() {
    TempDir dir;
    {
        // The inner scope closes the store before the bytes are read, so no page is still waiting
        // in a side file.
        auto store = PreferenceStore::Open(dir.path());
        for (int i = 0; i < 300; ++i) {
            // The values alone come to 300 * 64 = 19200 bytes, enough that cutting the file in
            // half loses real pages. The letter cycles through the alphabet: entry 27 is filled
            // with 'b'.
            store->SetString("train." + std::to_string(i), std::string(64, 'a' + i % 26));
        }
    }
    return ReadBytes(dir / "profile.db");
}

// A sound SQLite file made by these statements, as bytes.
std::string DatabaseBytes(const char* sql) {
    TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir / "other.db").c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(dir / "other.db");
}

// The table bears the name the store itself uses but has the columns name and amount instead of
// key and value, so looking for the table's name alone would not catch it.
std::string ForeignDatabaseBytes() {
    return DatabaseBytes(
        "CREATE TABLE preferences (name TEXT, amount INTEGER);"
        "INSERT INTO preferences VALUES ('coins', 5);");
}

// Another program's database: sound SQLite, but not a profile.
std::string OtherProgramsDatabaseBytes() {
    return DatabaseBytes(
        "CREATE TABLE invoices (number INTEGER, total REAL);"
        "INSERT INTO invoices VALUES (1, 99.5);");
}

struct DamageCase {
    const char* name;
    // A function rather than a finished string, so the bytes are made when the case runs and not
    // during static initialization.
    std::string (*bytes)();
};

// The cuts are placed around SQLite's 100-byte file header. Sixty bytes leave the header
// incomplete, while a full 100 followed by 8092 bytes of noise keeps it whole, so that damage
// shows only once the pages behind it are read.
const DamageCase kDamage[] = {
    {"GarbageBytes", [] { return RandomBytes(8192, 11); }},
    {"TextFile", [] { return std::string("coins=500\nstars=3\n"); }},
    {"TruncatedHeader", [] { return ProfileBytes().substr(0, 60); }},
    {"GarbageAfterHeader",
     [] { return ProfileBytes().substr(0, 100) + RandomBytes(8192 - 100, 12); }},
    {"TruncatedToHalf",
     [] {
         // Taken once, so the length and the cut belong to the same build of the profile. The
         // header survives here, but pages it accounts for are gone.
         const std::string bytes = ProfileBytes();
         return bytes.substr(0, bytes.size() / 2);
     }},
    {"ForeignTableLayout", ForeignDatabaseBytes},
    {"AnotherProgramsDatabase", OtherProgramsDatabaseBytes},
};

// A UTC second, then an optional number for when that name is taken. The match covers the whole
// name, so side files ending in -wal or -shm are not counted as moved profiles.
const std::regex kMovedName(R"(profile\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");

// The order is whatever the directory iterator gives, so callers with several results must sort
// them or search.
std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), kMovedName)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class DamagedProfile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedProfile, IsMovedAsideAndAFreshProfileStarts) {
    TempDir dir;
    const auto file = dir / "profile.db";
    const std::string damaged = GetParam().bytes();
    WriteBytes(file, damaged);

    // Watching starts after the damaged bytes are made, because making some of them opens a store
    // too, and before the Open whose single warning is counted.
    LogWatch log;
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_TRUE(store->SaveProblem().empty());
    EXPECT_TRUE(store->Entries().empty());

    const auto moved = MovedAside(dir.path());
    // Stops the test here when the count is wrong, since moved[0] is read below.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(HoldsBytes(moved[0], damaged));
    const auto warnings = log.Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find(file.string()), std::string::npos) << warnings[0].text;
    EXPECT_NE(warnings[0].text.find(moved[0].string()), std::string::npos) << warnings[0].text;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    store->SetInt("coins", 25);
    store.reset();
    auto reopened = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(reopened->IsSaving()) << reopened->SaveProblem();
    EXPECT_EQ(reopened->GetInt("coins"), 25);
    // Still one: the fresh profile must not be taken for a damaged one at the next start.
    EXPECT_EQ(MovedAside(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Prefs, DamagedProfile, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedProfile, ItsLogAndIndexMoveWithIt) {
    TempDir dir;
    // Different seeds give the three files different contents, so a mix-up between them would fail
    // the comparisons.
    const std::string main = RandomBytes(4096, 21), wal = RandomBytes(5000, 22),
                      shm = RandomBytes(32768, 23);
    WriteBytes(dir / "profile.db", main);
    WriteBytes(dir / "profile.db-wal", wal);
    WriteBytes(dir / "profile.db-shm", shm);

    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    const auto moved = MovedAside(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(HoldsBytes(moved[0], main));
    // The log has to follow its database under the matching name. Left behind, it would lie beside
    // the fresh profile.db as if it were that file's own log.
    EXPECT_TRUE(HoldsBytes(moved[0].string() + "-wal", wal));
    // The index is rebuilt from the log by any reader, so only its place matters.
    EXPECT_TRUE(fs::exists(moved[0].string() + "-shm"));
    store->SetInt("coins", 1);
    // The first store is still open, so the value must be readable through a second one beside it.
    EXPECT_EQ(PreferenceStore::Open(dir.path())->GetInt("coins"), 1);
}

// Must give the same form as kMovedName expects: 8 digits, T, 6 digits and Z make 16 characters.
std::string Stamp(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

TEST(DamagedProfile, EarlierMovedFilesAreNeverOverwritten) {
    TempDir dir;
    // Taken names for every second this test could possibly run in, so the
    // store has to pick a numbered one.
    const auto now = std::chrono::system_clock::now();
    std::vector<fs::path> taken;
    // Starts two seconds early and runs a minute ahead, 63 names in all, so the clock may tick on
    // during the test without reaching a free name.
    for (int s = -2; s <= 60; ++s) {
        const auto name = dir / ("profile.db.corrupt-" + Stamp(now + std::chrono::seconds(s)));
        WriteBytes(name, "older " + std::to_string(s));
        taken.push_back(name);
    }
    std::vector<std::string> damaged;
    for (int round = 0; round < 3; ++round) {
        damaged.push_back(RandomBytes(4096, 100 + round));
        WriteBytes(dir / "profile.db", damaged.back());
        // The temporary store closes at the end of this statement, so the next round can write new
        // noise over its fresh profile.db.
        EXPECT_TRUE(PreferenceStore::Open(dir.path())->IsSaving());
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // Index 0 belongs to second -2, hence the shift: taken[5] must still read "older 3".
        EXPECT_EQ(ReadBytes(taken[i]), "older " + std::to_string(static_cast<int>(i) - 2));
    }
    std::vector<std::string> movedBytes;
    for (const auto& p : MovedAside(dir.path())) {
        if (std::find(taken.begin(), taken.end(), p) == taken.end()) {
            EXPECT_TRUE(std::regex_match(p.filename().string(), std::regex(R"(.*Z-\d+)"))) << p;
            movedBytes.push_back(ReadBytes(p));
        }
    }
    // Neither the directory order nor the seeds' noise is sorted, so both lists are put in order
    // first. Comparing whole vectors also proves that exactly three files were moved.
    std::sort(movedBytes.begin(), movedBytes.end());
    std::sort(damaged.begin(), damaged.end());
    EXPECT_TRUE(movedBytes == damaged) << "the moved files do not hold the damaged profiles";
}

// Left by a kill between creating the file and its first write: an empty
// database, not a damaged one.
TEST(DamagedProfile, EmptyFileIsAFreshProfileNotADamagedOne) {
    TempDir dir;
    WriteBytes(dir / "profile.db", "");
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    store->SetInt("coins", 2);
    EXPECT_EQ(PreferenceStore::Open(dir.path())->GetInt("coins"), 2);
}

class DamagedProfileInALockedDirectory : public testing::TestWithParam<MadeBy> {};

TEST_P(DamagedProfileInALockedDirectory, StaysPutWhenItCannotBeMovedAside) {
    if (GetParam() == MadeBy::Permissions && RunningAsRoot())
        GTEST_SKIP() << "root can rename inside a read-only directory; the injected fault covers "
                        "this as root";
    TempDir dir;
    const std::string damaged = RandomBytes(4096, 31);
    WriteBytes(dir / "profile.db", damaged);
    {
        // Locals go in reverse order at the end of the block: the store closes first, and the
        // directory becomes writable again last.
        ScopedUnwritable locked(Unwritable::Directory, GetParam(), dir.path());
        LogWatch log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_FALSE(store->IsSaving());
        EXPECT_NE(store->SaveProblem().find("moved aside"), std::string::npos)
            << store->SaveProblem();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        // Without a usable file the value lives in memory only, and the check after the block
        // shows that it did not touch the damaged bytes.
        store->SetInt("coins", 3);
        EXPECT_EQ(store->GetInt("coins"), 3);
    }
    EXPECT_TRUE(HoldsBytes(dir / "profile.db", damaged));
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    // Once the directory can be written again, the next start moves it aside after all.
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_EQ(MovedAside(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DamagedProfile, DamagedProfileInALockedDirectory,
                         testing::Values(MadeBy::Permissions, MadeBy::InjectedFault),
                         [](const auto& info) {
                             return std::string(info.param == MadeBy::Permissions
                                                    ? "ByPermissions"
                                                    : "ByInjectedFault");
                         });

}  // namespace
}  // namespace kv::test
