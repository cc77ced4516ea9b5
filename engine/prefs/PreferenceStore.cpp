// The preference store holds the player's profile (coins, owned trains,
// stars), the one thing the game must never lose. Every Set or Delete is its
// own SQLite transaction in WAL mode with synchronous=FULL, so a value is on
// disk when the call returns and a kill at any moment leaves either the old or
// the new value. All values are also kept in a map loaded at open: reads never
// touch the disk, and when the disk fails the game plays on from memory, says
// so once (SaveProblem and one log error) and stops writing, so the file keeps
// the last good state instead of a half-saved one. A file that is not a valid
// profile is renamed aside, never overwritten; an unreadable or unwritable one
// is left exactly as it is. Only bound parameters reach SQL: keys come from
// outside. This module never throws to the game.

#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <limits>
#include <map>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/WriteFailureVfs.h"

namespace kv {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "profile.db";
// Another copy of the game may hold the write lock for a moment; wait for it
// rather than give up saving.
constexpr int kBusyTimeoutMilliseconds = 2000;
// The value column has no declared type on purpose: SQLite then stores each
// value exactly as bound, so an int stays an int and the string "5" stays a
// string.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for a write-ahead log. Its
// files live in memory and one page is their only reader, so the classic
// rollback journal is as safe there; the page copies the folder to lasting
// storage after each write (see SetWrittenHook).
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalMode = "wal";
#endif

std::function<void()>& WrittenHook() {
    static std::function<void()> hook;
    return hook;
}

void NoteWritten() {
    if (WrittenHook()) WrittenHook()();
}

using StoredValue = std::variant<int, std::string>;

enum class OpenResult { Ready, Corrupt, Unavailable };

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string SqliteProblem(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    // The OS reason is only fresh after a failed file operation.
    if (db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        if (const int system = sqlite3_system_errno(db); system != 0) {
            text += " (" + ErrnoText(system) + ")";
        }
    }
    return text;
}

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

std::string UtcStamp() {
    // Only names the moved-aside file; nothing in play depends on it.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path result = p;
    result += std::string(suffix);
    return result;
}

bool Exists(const fs::path& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

// A test's stand-in for a data directory the player may not change: the
// calls below that make or rename files fail as the system would fail them.
bool DirectoryRefusesChanges() {
    return VfsDiskFault() == DiskFault::ReadOnlyDirectory;
}

// Renames without ever replacing an existing file.
bool MoveNoReplace(const fs::path& from, const fs::path& to, std::string* error) {
    if (DirectoryRefusesChanges()) {
        *error = "cannot rename " + from.string() + " to " + to.string() + ": " + ErrnoText(EACCES);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The browser's file system has neither the flag nor hard links, and one
    // page is the only writer: look, then rename.
    int failure = EEXIST;
    if (!Exists(to)) {
        if (rename(from.c_str(), to.c_str()) == 0) return true;
        failure = errno;
    }
#else
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    int failure = errno;
#endif
    if (failure == EINVAL || failure == ENOSYS) {
        // A file system without the flag: a hard link cannot replace either.
        if (link(from.c_str(), to.c_str()) == 0) {
            if (unlink(from.c_str()) == 0) return true;
            failure = errno;
            unlink(to.c_str());
        } else {
            failure = errno;
        }
    }
    *error = "cannot rename " + from.string() + " to " + to.string() + ": " + ErrnoText(failure);
    return false;
}

std::string FileUri(const fs::path& p, const char* query) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : p.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    uri += query;
    return uri;
}

}  // namespace

struct PreferenceStore::Impl {
    fs::path path;
    std::map<std::string, StoredValue, std::less<>> values;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    bool saving = false;
    bool loaded = false;  // values came from the file
    std::string problem;
    std::string reason;  // why the last open step failed

    ~Impl() { CloseDatabase(); }

    void OpenIn(const fs::path& dataDir);
    bool PrepareFile();
    OpenResult Probe();
    OpenResult OpenReadWrite();
    OpenResult Fail(sqlite3* connection, int rc);
    OpenResult Load(sqlite3* connection, bool keepValues, bool* tableMissing);
    void LoadReadOnly();
    bool MoveAside(fs::path* movedTo);
    void SetSidecarModes();
    void StopSaving(const std::string& why);
    void CloseDatabase();
    void Write(std::string_view key, const StoredValue* value);
};

void PreferenceStore::Impl::CloseDatabase() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    upsert = erase = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
}

void PreferenceStore::Impl::StopSaving(const std::string& why) {
    CloseDatabase();
    saving = false;
    if (!problem.empty()) return;  // the player hears about it once
    problem = "Progress cannot be saved: ";
    if (!path.empty()) problem += path.string() + ": ";
    problem += why;
    Log::Error(problem);
}

OpenResult PreferenceStore::Impl::Fail(sqlite3* connection, int rc) {
    reason = SqliteProblem(connection, rc);
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
}

// Creates the file ourselves so that it is owner-only from its first moment,
// whatever the umask; SQLite gives the -wal and -shm files the same mode.
bool PreferenceStore::Impl::PrepareFile() {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return true;  // SQLite will say what is wrong with it
        const mode_t mode = st.st_mode & 07777;
        // An empty file is one we created and were stopped before it got its mode. A filled
        // one only loses access for others: a profile the player made read-only stays so.
        const mode_t wanted = st.st_size == 0 ? 0600 : (mode & 0600);
        if (mode != wanted) chmod(path.c_str(), wanted);
        return true;
    }
    if (errno != ENOENT) {
        reason = ErrnoText(errno);
        return false;
    }
    const int fd =
        DirectoryRefusesChanges()
            ? (errno = EACCES, -1)
            : open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        reason = "cannot create the file: " + ErrnoText(errno);
        return false;
    }
    fchmod(fd, 0600);
    close(fd);
    return true;
}

void PreferenceStore::Impl::SetSidecarModes() {
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path sidecar = WithSuffix(path, suffix);
        struct stat st;
        if (stat(sidecar.c_str(), &st) == 0 && (st.st_mode & 07777) != 0600) {
            chmod(sidecar.c_str(), 0600);
        }
    }
}

// Checks the file and reads every value (keeping them, or only proving they can
// be read). Returns Corrupt only for a file that is not a profile; trouble
// reaching it is Unavailable.
OpenResult PreferenceStore::Impl::Load(sqlite3* connection, bool keepValues, bool* tableMissing) {
    *tableMissing = false;
    {
        Statement check;
        int rc = sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &check.handle, nullptr);
        if (rc != SQLITE_OK) return Fail(connection, rc);
        rc = sqlite3_step(check.handle);
        if (rc != SQLITE_ROW) return Fail(connection, rc);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            reason = std::string("the integrity check failed: ") + (verdict ? verdict : "");
            return OpenResult::Corrupt;
        }
    }
    {
        Statement kind;
        int rc = sqlite3_prepare_v2(connection,
                                    "SELECT type FROM sqlite_schema WHERE name = 'preferences'", -1,
                                    &kind.handle, nullptr);
        if (rc != SQLITE_OK) return Fail(connection, rc);
        rc = sqlite3_step(kind.handle);
        if (rc == SQLITE_DONE) {
            *tableMissing = true;
            if (keepValues) {
                values.clear();
                loaded = true;
            }
            return OpenResult::Ready;
        }
        if (rc != SQLITE_ROW) return Fail(connection, rc);
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(kind.handle, 0));
        if (!type || std::string_view(type) != "table") {
            reason = "it holds no preferences table";
            return OpenResult::Corrupt;
        }
    }
    Statement rows;
    int rc = sqlite3_prepare_v2(connection, "SELECT key, value FROM preferences", -1, &rows.handle,
                                nullptr);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_ERROR) return Fail(connection, rc);
        reason =
            std::string("the preferences table has another layout: ") + sqlite3_errmsg(connection);
        return OpenResult::Corrupt;
    }
    std::map<std::string, StoredValue, std::less<>> read;
    while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
        if (!keepValues) continue;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(rows.handle, 0)));
        const int type = sqlite3_column_type(rows.handle, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(rows.handle, 1);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                read[std::move(key)] = static_cast<int>(v);
                continue;
            }
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 1));
            read[std::move(key)] = std::string(
                text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(rows.handle, 1)));
            continue;
        }
        // Left on disk untouched; the game sees the key as missing until it sets it.
        Log::Warning("Preference '" + key + "' in " + path.string() +
                     " holds neither a 32-bit int nor a string; ignoring it");
    }
    if (rc != SQLITE_DONE) return Fail(connection, rc);
    if (keepValues) {
        values = std::move(read);
        loaded = true;
    }
    return OpenResult::Ready;
}

// Looks at the file through a read-only connection before anything may write
// to it: a damaged or foreign file must be moved aside byte for byte as it was,
// and a writing connection would already have changed its header or its -wal.
OpenResult PreferenceStore::Impl::Probe() {
    sqlite3* connection = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &connection,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE, WriteFailureVfsName());
    OpenResult result = OpenResult::Ready;
    if (rc != SQLITE_OK) {
        result = Fail(connection, rc);
    } else {
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
        bool tableMissing = false;
        result = Load(connection, false, &tableMissing);
    }
    sqlite3_close(connection);
    return result;
}

OpenResult PreferenceStore::Impl::OpenReadWrite() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, WriteFailureVfsName());
    if (rc != SQLITE_OK) return Fail(db, rc);
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
    {
        Statement mode;
        const std::string pragma = std::string("PRAGMA journal_mode = ") + kJournalMode;
        rc = sqlite3_prepare_v2(db, pragma.c_str(), -1, &mode.handle, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.handle);
        if (rc != SQLITE_ROW) return Fail(db, rc);
        const auto* journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.handle, 0));
        if (!journal || std::string_view(journal) != kJournalMode) {
            reason = std::string("the ") + kJournalMode +
                     " journal is not available (journal mode " + (journal ? journal : "unknown") +
                     ")";
            return OpenResult::Unavailable;
        }
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    bool tableMissing = false;
    if (const OpenResult result = Load(db, true, &tableMissing); result != OpenResult::Ready) {
        return result;
    }
    if (tableMissing) {
        rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const OpenResult result = Fail(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }
    rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &erase, nullptr);
    }
    if (rc != SQLITE_OK) return Fail(db, rc);
    SetSidecarModes();
    return OpenResult::Ready;
}

// When the file cannot be written, the player should still see the profile
// they have. A plain read-only open covers a read-only file; a read-only
// directory (no -shm can be made) needs the immutable mode, which reads the
// main file alone: at worst that misses the last writes still in the -wal,
// which stay safe on disk because nothing is written back from here.
void PreferenceStore::Impl::LoadReadOnly() {
    struct Attempt {
        std::string name;
        int flags;
        const char* how;
    };
    const Attempt attempts[] = {
        {path.string(), SQLITE_OPEN_READONLY, "read-only"},
        {FileUri(path, "?immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
         "from the main file alone"},
    };
    const std::string why = reason;
    for (const Attempt& attempt : attempts) {
        sqlite3* connection = nullptr;
        const int rc =
            sqlite3_open_v2(attempt.name.c_str(), &connection,
                            attempt.flags | SQLITE_OPEN_EXRESCODE, WriteFailureVfsName());
        bool tableMissing = false;
        const bool ready =
            rc == SQLITE_OK && Load(connection, true, &tableMissing) == OpenResult::Ready;
        sqlite3_close(connection);
        if (ready) {
            Log::Debug("Preferences: " + std::to_string(values.size()) + " values read " +
                       attempt.how + " from " + path.string());
            break;
        }
    }
    reason = why;
}

bool PreferenceStore::Impl::MoveAside(fs::path* movedTo) {
    const fs::path base = WithSuffix(path, ".corrupt-" + UtcStamp());
    fs::path target;
    for (int n = 0;; ++n) {
        std::string suffix = "-";
        suffix += std::to_string(n);  // appended, not "-" + ...: g++ 12 warns falsely on that
        target = n == 0 ? base : WithSuffix(base, suffix);
        if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) &&
            !Exists(WithSuffix(target, "-shm"))) {
            break;
        }
    }
    // The -wal goes first: a fresh file must never find the old log beside it
    // and replay the damaged profile's pages into itself.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path sidecar = WithSuffix(path, suffix);
        if (Exists(sidecar) && !MoveNoReplace(sidecar, WithSuffix(target, suffix), &reason)) {
            return false;
        }
    }
    if (!MoveNoReplace(path, target, &reason)) return false;
    *movedTo = target;
    return true;
}

void PreferenceStore::Impl::OpenIn(const fs::path& dataDir) {
    if (dataDir.empty()) {
        StopSaving("no data directory is known (no --data-dir and no home directory)");
        return;
    }
    path = dataDir / kFileName;
    std::string error;
    if (!EnsureDataDirectory(dataDir, &error)) {
        StopSaving(error);
        return;
    }
    if (!PrepareFile()) {
        StopSaving(reason);
        return;
    }
    OpenResult result = Probe();
    if (result == OpenResult::Corrupt) {
        const std::string damage = reason;
        fs::path moved;
        if (!MoveAside(&moved)) {
            StopSaving("the file is damaged (" + damage +
                       ") and could not be moved aside: " + reason);
            return;
        }
        Log::Warning("Preference file " + path.string() + " is not a valid profile (" + damage +
                     "); moved it to " + moved.string() + " and started a fresh profile");
        values.clear();
        loaded = false;
        result = PrepareFile() ? OpenResult::Ready : OpenResult::Unavailable;
    }
    if (result == OpenResult::Ready) {
        result = OpenReadWrite();
        // The probe found the file sound, so this is trouble reaching it, not damage: leave
        // the file be and try again next start.
        if (result == OpenResult::Corrupt) result = OpenResult::Unavailable;
    }
    if (result == OpenResult::Unavailable) {
        CloseDatabase();
        if (!loaded) LoadReadOnly();
        // SQLite names the side file it could not make ("No such file or
        // directory"); the player needs to hear that the folder is locked.
        if (DirectoryRefusesChanges()) {
            reason = "the folder is read-only (" + ErrnoText(EROFS) + ")";
        } else if (access(dataDir.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES)) {
            reason = std::string(errno == EROFS ? "the folder is read-only"
                                                : "the folder cannot be written") +
                     " (" + ErrnoText(errno) + ")";
        }
        StopSaving(reason);
        return;
    }
    saving = true;
    Log::Debug("Preferences: " + std::to_string(values.size()) + " values from " + path.string());
    NoteWritten();  // the file may be new, or a damaged one moved aside
}

void PreferenceStore::Impl::Write(std::string_view key, const StoredValue* value) {
    if (!saving) return;
    sqlite3_stmt* statement = value ? upsert : erase;
    int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && value) {
        if (const int* number = std::get_if<int>(value)) {
            rc = sqlite3_bind_int(statement, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(*value);
            rc = sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC,
                                     SQLITE_UTF8);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        StopSaving(SqliteProblem(db, rc));
        return;
    }
    NoteWritten();
}

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& dataDir) {
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore());
    try {
        store->impl_->OpenIn(dataDir);
    } catch (const std::exception& e) {
        store->impl_->StopSaving(e.what());
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    const auto it = impl_->values.find(key);
    if (it != impl_->values.end() && it->second == StoredValue(value)) return;  // already on disk
    const StoredValue stored(value);
    impl_->Write(key, &stored);
    impl_->values.insert_or_assign(std::string(key), stored);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const auto it = impl_->values.find(key);
    if (it != impl_->values.end()) {
        const std::string* text = std::get_if<std::string>(&it->second);
        if (text && *text == value) return;  // already on disk
    }
    const StoredValue stored{std::string(value)};
    impl_->Write(key, &stored);
    impl_->values.insert_or_assign(std::string(key), stored);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl_->values.find(key) != impl_->values.end();
}

bool PreferenceStore::HasInt(std::string_view key) const {
    const auto it = impl_->values.find(key);
    return it != impl_->values.end() && std::holds_alternative<int>(it->second);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return;
    impl_->Write(key, nullptr);
    impl_->values.erase(it);
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values) {
        PreferenceEntry entry;
        entry.key = key;
        if (const int* number = std::get_if<int>(&value)) {
            entry.isInt = true;
            entry.intValue = *number;
        } else {
            entry.stringValue = std::get<std::string>(value);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool PreferenceStore::IsSaving() const {
    return impl_->saving;
}
const std::string& PreferenceStore::SaveProblem() const {
    return impl_->problem;
}
const fs::path& PreferenceStore::FilePath() const {
    return impl_->path;
}

void PreferenceStore::SetWriteFailureForTesting(bool fail) {
    SetVfsDiskFault(fail ? DiskFault::Full : DiskFault::None);
}

void PreferenceStore::SetDiskFaultForTesting(DiskFaultForTesting fault) {
    SetVfsDiskFault(fault);
}

void PreferenceStore::SetWrittenHook(std::function<void()> hook) {
    WrittenHook() = std::move(hook);
}

}  // namespace kv
