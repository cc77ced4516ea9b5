// The store's read/write contract, checked on an in-memory store, on a store
// backed by a file, and on that file reopened, so the disk keeps exactly what
// memory shows.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <map>

#include "PrefsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace {

// Runs short scripts of writes against PreferenceStore and checks what the reads then give. A case
// pairs Steps with the Reads expected once they are all done; Apply carries out the steps and
// ExpectReads questions the store about each key. The suite runs the same cases in memory and on
// disk, where the reads are repeated after closing and reopening. The remaining tests look at the
// order of entries, the types SQLite itself sees in the file, rows the game cannot read and the
// store without a file.
constexpr int kIntDefault = -7;
// No case stores -7 or this text, so a read that returns one of them can only have fallen back to
// the default.
constexpr const char* kStringDefault = "<default>";

// The kind decides which value field counts; Apply ignores the other, and a Delete uses neither.
struct Step {
    enum Kind { SetInt, SetString, Delete } kind;
    std::string key;
    int intValue = 0;
    std::string stringValue;
};
Step SetI(std::string key, int v) {
    return {Step::SetInt, std::move(key), v, {}};
}
Step SetS(std::string key, std::string v) {
    return {Step::SetString, std::move(key), 0, std::move(v)};
}
Step Del(std::string key) {
    return {Step::Delete, std::move(key), 0, {}};
}

// What the reads of one key must give, asked with the defaults above.
struct Read {
    std::string key;
    // True for a value of either type, unlike hasInt, which tells an int from a string.
    bool has;
    bool hasInt;
    int intRead;
    std::string stringRead;
};
// Both typed reads must hand back the caller's default, not zero or an empty string.
Read Missing(std::string key) {
    return {std::move(key), false, false, kIntDefault, kStringDefault};
}
// The store does not convert between types: an int 120 read as a string gives the default, not
// "120".
Read HoldsInt(std::string key, int v) {
    return {std::move(key), true, true, v, kStringDefault};
}
// The same rule the other way round: the string "5" read as an int gives -7, not 5.
Read HoldsString(std::string key, std::string v) {
    return {std::move(key), true, false, kIntDefault, std::move(v)};
}

// The reads are checked once after the last step, not between steps, and may ask for keys that no
// step wrote.
struct BehaviourCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Read> reads;
};

const std::string kUnicodeKey = "garage.Zürich-東京-🚂";
const std::string kQuoteKey = "it's \"quoted\"";
// Spliced into a statement as plain text, this key would end the quoted literal and drop the
// table. It passes only if keys reach SQLite as data.
const std::string kInjectionKey = "x'); DROP TABLE preferences; --";
// The length is given because a plain C string would end at the NUL: 6 letters, the NUL and 5 more
// make 12 bytes.
const std::string kNulValue = std::string("before\0after", 12);

// Built on the first call and then kept. Its last entry also asks for the Unicode key without its
// ending, which must be missing, so a key cut short in storage or lookup would show.
const std::vector<BehaviourCase>& Cases() {
    static const std::vector<BehaviourCase> cases = {
        {"MissingKeyGivesDefaults", {}, {Missing("coins")}},
        {"IntReadAsStringGivesDefault", {SetI("coins", 120)}, {HoldsInt("coins", 120)}},
        {"NumericStringIsNotAnInt", {SetS("level", "5")}, {HoldsString("level", "5")}},
        {"IntOverwrittenByString", {SetI("k", 3), SetS("k", "three")}, {HoldsString("k", "three")}},
        {"StringOverwrittenByInt", {SetS("k", "x"), SetI("k", 9)}, {HoldsInt("k", 9)}},
        {"LastWriteWins", {SetI("k", 1), SetI("k", 2), SetI("k", 3)}, {HoldsInt("k", 3)}},
        {"DeleteRemovesKey",
         {SetI("k", 1), SetS("other", "stays"), Del("k"), Del("never-set")},
         {Missing("k"), Missing("never-set"), HoldsString("other", "stays")}},
        {"DeletedKeyCanBeSetAgain",
         {SetI("k", 1), Del("k"), SetS("k", "back")},
         {HoldsString("k", "back")}},
        {"IntLimits",
         {SetI("min", INT_MIN), SetI("max", INT_MAX), SetI("zero", 0), SetI("minus", -1)},
         {HoldsInt("min", INT_MIN), HoldsInt("max", INT_MAX), HoldsInt("zero", 0),
          HoldsInt("minus", -1)}},
        {"EmptyStringIsAValue", {SetS("name", "")}, {HoldsString("name", "")}},
        {"EmptyKey", {SetI("", 4)}, {HoldsInt("", 4)}},
        {"UnicodeQuotesAndSqlInKeysAndValues",
         {SetI(kUnicodeKey, 77), SetS(kQuoteKey, "say \"hi\", it's 'fine'"),
          SetS(kInjectionKey, "Robert'); DROP TABLE preferences;--"), SetS("percent", "%_*?\\"),
          SetS("nul", kNulValue)},
         {HoldsInt(kUnicodeKey, 77), HoldsString(kQuoteKey, "say \"hi\", it's 'fine'"),
          HoldsString(kInjectionKey, "Robert'); DROP TABLE preferences;--"),
          HoldsString("percent", "%_*?\\"), HoldsString("nul", kNulValue),
          Missing("garage.Zürich-東京")}},
    };
    return cases;
}

void Apply(PreferenceStore& store, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::SetInt:
                store.SetInt(step.key, step.intValue);
                break;
            case Step::SetString:
                store.SetString(step.key, step.stringValue);
                break;
            case Step::Delete:
                // Deleting a key that was never set must do nothing, which the "never-set" step
                // relies on.
                store.DeleteKey(step.key);
                break;
        }
    }
}

void ExpectReads(const PreferenceStore& store, const std::vector<Read>& reads) {
    for (const Read& read : reads) {
        // Names the key in a failure, since the same four checks run for each read.
        SCOPED_TRACE("key '" + read.key + "'");
        EXPECT_EQ(store.HasKey(read.key), read.has);
        EXPECT_EQ(store.HasInt(read.key), read.hasInt);
        EXPECT_EQ(store.GetInt(read.key, kIntDefault), read.intRead);
        EXPECT_EQ(store.GetString(read.key, kStringDefault), read.stringRead);
    }
}

bool SameEntries(const std::vector<PreferenceEntry>& a, const std::vector<PreferenceEntry>& b) {
    // Passing both ends makes lists of different length unequal, where the three-iterator form
    // would read past a shorter second list. The value field that an entry's type does not use is
    // compared as well.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.key == y.key && x.isInt == y.isInt && x.intValue == y.intValue &&
               x.stringValue == y.stringValue;
    });
}

class PreferenceBehaviour : public ::testing::TestWithParam<BehaviourCase> {};

TEST_P(PreferenceBehaviour, InMemory) {
    auto store = PreferenceStore::InMemory();
    Apply(*store, GetParam().steps);
    ExpectReads(*store, GetParam().reads);
}

TEST_P(PreferenceBehaviour, OnDiskAndAfterReopen) {
    TempDir dir;
    std::vector<PreferenceEntry> before;
    {
        auto store = PreferenceStore::Open(dir.path());
        // A store that cannot save would still answer from memory, and the first round of reads
        // would then say nothing about the disk.
        ASSERT_TRUE(store->IsSaving()) << store->SaveProblem();
        Apply(*store, GetParam().steps);
        ExpectReads(*store, GetParam().reads);
        // Taken from the live store just before it closes, as the measure for what the file must
        // give back.
        before = store->Entries();
    }
    auto reopened = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(reopened->IsSaving()) << reopened->SaveProblem();
    // ExpectReads has already run once above, so this marks a failure as coming from the second
    // pass.
    SCOPED_TRACE("after reopening");
    ExpectReads(*reopened, GetParam().reads);
    EXPECT_TRUE(SameEntries(reopened->Entries(), before));
}

INSTANTIATE_TEST_SUITE_P(Store, PreferenceBehaviour, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Written out of order on purpose. By bytes, "B" (0x42) comes before "a" (0x61), "a" before the
// longer "a.b", and "ä" starts with a byte above the ASCII range. A sort that followed language or
// ignored case would give another order.
TEST(PreferenceStore, EntriesAreSortedByKeyBytesWithTheirTypes) {
    TempDir dir;
    auto store = PreferenceStore::Open(dir.path());
    store->SetString("b", "bee");
    store->SetInt("ä", 3);  // UTF-8 bytes sort after every ASCII key
    store->SetInt("a", 1);
    store->SetString("B", "upper");
    store->SetInt("a.b", 2);
    store->SetInt("deleted", 9);
    store->DeleteKey("deleted");

    const std::vector<PreferenceEntry> entries = store->Entries();
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "a.b", "b", "ä"}));
    // Guards the indexing below, which goes up to entries[4].
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_FALSE(entries[0].isInt);
    EXPECT_EQ(entries[0].stringValue, "upper");
    EXPECT_TRUE(entries[1].isInt);
    EXPECT_EQ(entries[1].intValue, 1);
    EXPECT_TRUE(entries[4].isInt);
    EXPECT_EQ(entries[4].intValue, 3);

    store.reset();
    EXPECT_TRUE(SameEntries(PreferenceStore::Open(dir.path())->Entries(), entries));
}

// Looks into the file with SQLite directly, because the store's own reads could hide a change of
// type. The string "5" is the telling value: a column with integer affinity would quietly turn it
// into a number.
TEST(PreferenceStore, FileKeepsIntsAsIntegersAndStringsAsText) {
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.path());
        store->SetInt("coins", 5);
        store->SetString("level", "5");
        EXPECT_EQ(store->FilePath(), dir / "profile.db");
    }
    sqlite3* db = nullptr;
    // Opened read-only, so the check can neither create a missing file nor change the one it
    // inspects.
    ASSERT_EQ(sqlite3_open_v2((dir / "profile.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value) FROM preferences ORDER BY key", -1,
                                 &rows, nullptr),
              SQLITE_OK);
    std::map<std::string, std::string> types;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // SQLite's text pointers last only until the next step, so both are copied into strings at
        // once.
        types[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(types, (std::map<std::string, std::string>{{"coins", "integer"}, {"level", "text"}}));
}

// A profile touched by hand (or by a future version) may hold values the game
// cannot read; they are skipped with a warning and everything else still loads.
TEST(PreferenceStore, UnreadableValuesAreSkippedWithAWarning) {
    TempDir dir;
    // The temporary store closes at the end of this statement, before the raw connection opens the
    // same file.
    PreferenceStore::Open(dir.path())->SetInt("coins", 40);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "profile.db").c_str(), &db), SQLITE_OK);
    // 4294967296 is 2 to the power of 32, too large for a 32-bit int; the other two rows have
    // types that are neither integer nor text.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO preferences VALUES ('big', 4294967296);"
                           "INSERT INTO preferences VALUES ('real', 1.5);"
                           "INSERT INTO preferences VALUES ('blob', x'00ff');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogWatch log;
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_EQ(store->GetInt("coins"), 40);
    for (const char* key : {"big", "real", "blob"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    // One warning for each of the three rows; the readable "coins" adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    // The unreadable row is still in the file under this key, so the write has to replace it, and
    // the reopened store must then read 1.
    store->SetInt("big", 1);  // the game can take the key back
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(dir.path())->GetInt("big"), 1);
}

TEST(PreferenceStore, InMemoryStoreHasNoFileAndNoProblem) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
    // Not saving is no problem in itself here: a store without a file reports false but gives no
    // reason, which sets it apart from a store whose file failed.
    EXPECT_FALSE(store->IsSaving());
    EXPECT_TRUE(store->SaveProblem().empty());
    EXPECT_TRUE(store->FilePath().empty());
}

}  // namespace
}  // namespace kv::test
