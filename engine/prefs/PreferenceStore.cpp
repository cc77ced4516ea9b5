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
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/internal/WriteFailureVfs.h"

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

// The write-ahead log as SQLite would replay it, checked by hand: SQLite stops
// quietly at the first frame that fails its checksum and drops every commit
// after it, so a damaged log would otherwise lose saved progress without a word.
// Frames with another salt are left over from before the last checkpoint and
// are not part of the log. Returns "" for a sound log (or none).
std::string WriteAheadLogDamage(const fs::path& wal) {
    const int fd = open(wal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return "";
    std::string bytes;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        st.st_size <= (off_t(1) << 30)) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    close(fd);
    if (bytes.empty()) return "";
    auto big = [&](std::size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 |
               std::uint32_t(b[3]);
    };
    if (bytes.size() < 32) return "its header is cut short";
    const std::uint32_t magic = big(0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return "its header is not a log header";
    const bool bigEndianSums = magic & 1;
    auto word = [&](std::size_t at) {
        if (bigEndianSums) return big(at);
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        return std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 |
               std::uint32_t(b[0]);
    };
    std::uint32_t s0 = 0, s1 = 0;
    auto sum = [&](std::size_t from, std::size_t length) {
        for (std::size_t i = from; i + 8 <= from + length; i += 8) {
            s0 += word(i) + s1;
            s1 += word(i + 4) + s0;
        }
    };
    sum(0, 24);
    if (s0 != big(24) || s1 != big(28)) return "its header fails its checksum";
    const std::uint32_t pageSize = big(8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return "its header names no page size";
    const std::uint32_t salt1 = big(16), salt2 = big(20);
    const std::size_t frameSize = 24 + pageSize;
    bool broken = false;
    std::size_t brokenAt = 0;
    for (std::size_t at = 32, frame = 0; at + frameSize <= bytes.size(); at += frameSize, ++frame) {
        if (big(at + 8) != salt1 || big(at + 12) != salt2) {
            if (!broken) return "";  // the log ends here; what follows is older
            continue;
        }
        if (!broken) {
            const std::uint32_t b0 = s0, b1 = s1;
            sum(at, 8);
            sum(at + 24, pageSize);
            if (s0 == big(at + 16) && s1 == big(at + 20)) continue;
            s0 = b0;
            s1 = b1;
            broken = true;
            brokenAt = frame;
            continue;
        }
        // A commit of this log after the broken frame: saved progress SQLite will drop.
        if (big(at + 4) != 0)
            return "frame " + std::to_string(brokenAt) +
                   " fails its checksum and later saves follow it";
    }
    return "";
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
    int lockFd = -1;     // the data folder, locked while this store may write to it
    std::set<std::string, std::less<>> wrongTypeNoted;  // keys read as the other type, logged once

    ~Impl() {
        CloseDatabase();
        if (lockFd >= 0) close(lockFd);
    }

    void OpenIn(const fs::path& dataDir);
    bool LockFolder(const fs::path& dataDir);
    bool NotOurs(std::string* why) const;
    void NoteWrongType(std::string_view key, const StoredValue& value, const char* wanted);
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

// One game at a time writes a profile: the store loads every value once and
// writes absolute values back, so two copies saving side by side would each
// overwrite the other's coins. The lock is on the folder itself and goes with
// the process, however it ends. False only when another copy holds it.
bool PreferenceStore::Impl::LockFolder(const fs::path& dataDir) {
    lockFd = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd < 0) return true;  // a folder that cannot be opened fails below, with its reason
    if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    const int failure = errno;
    close(lockFd);
    lockFd = -1;
    return failure != EWOULDBLOCK;
}

// What sits where the profile goes but is not a plain file of ours: a link (the
// file behind it belongs to someone else), a FIFO, a device, a folder. Such an
// entry is moved aside like a damaged file and never read or written through.
bool PreferenceStore::Impl::NotOurs(std::string* why) const {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path p = WithSuffix(path, suffix);
        struct stat st;
        if (lstat(p.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            *why = p.filename().string() + " is a symbolic link";
            return true;
        }
        // A folder in its place is only in the way: SQLite says it cannot open
        // it, and the game plays from memory with the folder left as it is.
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            *why = p.filename().string() + " is not a regular file";
            return true;
        }
    }
    return false;
}

void PreferenceStore::Impl::NoteWrongType(std::string_view key, const StoredValue& value,
                                          const char* wanted) {
    if (wrongTypeNoted.count(key)) return;
    wrongTypeNoted.emplace(key);
    const std::string found = std::holds_alternative<int>(value)
                                  ? "the number " + std::to_string(std::get<int>(value))
                                  : "the string \"" + std::get<std::string>(value) + "\"";
    Log::Warning("Preference '" + std::string(key) + "' holds " + found + " where " + wanted +
                 " is read; the default is used until the game writes this key again");
}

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
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return true;  // NotOurs has said what is wrong with it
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
        if (lstat(sidecar.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_mode & 07777) != 0600) {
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
            // A database without our table is ours only while it is empty (a file
            // we created and were stopped before the table): anything else is
            // another program's database and is never written into.
            Statement any;
            rc = sqlite3_prepare_v2(connection, "SELECT count(*) FROM sqlite_schema", -1,
                                    &any.handle, nullptr);
            if (rc != SQLITE_OK) return Fail(connection, rc);
            rc = sqlite3_step(any.handle);
            if (rc != SQLITE_ROW) return Fail(connection, rc);
            if (sqlite3_column_int64(any.handle, 0) != 0) {
                reason = "it is a database of something else (no preferences table)";
                return OpenResult::Corrupt;
            }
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
        const auto* shown = reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 1));
        Log::Warning("Preference '" + key + "' in " + path.string() + " holds " +
                     (shown ? std::string(shown).substr(0, 64) : std::string("null")) +
                     ", neither a 32-bit int nor a string; the game sees it as missing, and "
                     "the next save of this key replaces it");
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
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW,
                             WriteFailureVfsName());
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
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW;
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
        const int rc = sqlite3_open_v2(attempt.name.c_str(), &connection,
                                       attempt.flags | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW,
                                       WriteFailureVfsName());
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
    // A planted side file may stand alone, with no profile beside it.
    if (Exists(path) && !MoveNoReplace(path, target, &reason)) return false;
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
    if (!LockFolder(dataDir)) {
        // Read what the other copy has saved so far, then play on without saving.
        LoadReadOnly();
        StopSaving(
            "the profile is in use by another copy of the game; this one plays without "
            "saving");
        return;
    }
    std::string notOurs;
    const bool foreign = NotOurs(&notOurs);
    if (!foreign && !PrepareFile()) {
        StopSaving(reason);
        return;
    }
    if (!foreign)
        if (const std::string damage = WriteAheadLogDamage(WithSuffix(path, "-wal"));
            !damage.empty())
            Log::Error("Preference log " + WithSuffix(path, "-wal").string() + " is damaged (" +
                       damage + "): progress saved since the last checkpoint is lost");
    OpenResult result = OpenResult::Corrupt;
    if (foreign) {
        reason = notOurs;
    } else {
        result = Probe();
    }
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
        wrongTypeNoted.clear();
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

std::unique_ptr<PreferenceStore> PreferenceStore::OpenReadOnly(const fs::path& dataDir,
                                                               std::string* problem) {
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore());
    Impl& impl = *store->impl_;
    if (dataDir.empty()) return store;
    impl.path = dataDir / kFileName;
    struct stat st;
    if (lstat(impl.path.c_str(), &st) != 0) return store;  // nothing stored yet
    std::string why;
    if (impl.NotOurs(&why)) {
        if (problem) *problem = impl.path.string() + ": not a profile of this game (" + why + ")";
        return store;
    }
    // The log is read where it can be without making anything: with its index
    // beside it; without one, or when that fails (a full disk refuses even the
    // index), from the main file alone.
    const bool withLog =
        Exists(WithSuffix(impl.path, "-wal")) && Exists(WithSuffix(impl.path, "-shm"));
    std::vector<std::string> names;
    if (withLog) names.push_back(impl.path.string());
    names.push_back(FileUri(impl.path, "?immutable=1"));
    OpenResult result = OpenResult::Unavailable;
    for (const std::string& name : names) {
        sqlite3* connection = nullptr;
        const int rc = sqlite3_open_v2(
            name.c_str(), &connection,
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW,
            WriteFailureVfsName());
        if (rc != SQLITE_OK) {
            result = impl.Fail(connection, rc);
        } else {
            sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
            bool tableMissing = false;
            result = impl.Load(connection, true, &tableMissing);
        }
        sqlite3_close(connection);
        if (result != OpenResult::Unavailable) break;
    }
    if (result != OpenResult::Ready) {
        impl.values.clear();
        if (problem)
            *problem =
                impl.path.string() +
                (result == OpenResult::Corrupt ? ": not a valid profile (" : ": cannot be read (") +
                impl.reason + ")";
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
    if (!number) impl_->NoteWrongType(key, it->second, "a whole number");
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&it->second);
    if (!text) impl_->NoteWrongType(key, it->second, "a string");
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
