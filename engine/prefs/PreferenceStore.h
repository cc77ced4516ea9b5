#pragma once
// The player's profile: ints and strings under string keys, kept in one SQLite
// file in the data directory. Every write is on disk when the call returns.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct PreferenceEntry {
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string stringValue;
};

class PreferenceStore {
public:
    /// Opens or creates <dataDir>/profile.db. Never throws and never fails the game: on any
    /// trouble it keeps values in memory and says why through SaveProblem().
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dataDir);
    /// Reads <dataDir>/profile.db and changes nothing: no folder is made, no file
    /// moved aside or written, the log is not checkpointed. A file that is not a
    /// profile gives an empty store and the reason in `problem`; a missing one an
    /// empty store and no problem. The store never saves.
    static std::unique_ptr<PreferenceStore> OpenReadOnly(const std::filesystem::path& dataDir,
                                                         std::string* problem);
    /// A store that never touches the disk (tests and fallbacks).
    static std::unique_ptr<PreferenceStore> InMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Missing key, or a key holding a string -> defaultValue (a string where an
    /// int is read is logged once per key).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Missing key, or a key holding an int -> defaultValue.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Durable when the call returns (while IsSaving()).
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    /// The key holds an int.
    bool HasInt(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Every key, sorted by key (byte order).
    std::vector<PreferenceEntry> Entries() const;

    /// False once values are only kept in memory.
    bool IsSaving() const;
    /// One line for the player and the log; empty while saving works.
    const std::string& SaveProblem() const;
    /// Empty for in-memory stores.
    const std::filesystem::path& FilePath() const;

    /// While set, every store in this process finds the disk refusing writes (as a full disk
    /// does), so the unwritable path can be tested even as root.
    static void SetWriteFailureForTesting(bool fail);

    /// Trouble a test can make the disk show, even as root (who ignores file modes). Every
    /// store in this process meets it while it is set.
    enum class DiskFaultForTesting {
        None,
        Full,               // writes, truncation and syncs fail (SetWriteFailureForTesting)
        ReadOnlyFile,       // the profile opens only for reading, as a file of mode 0400 does
        ReadOnlyDirectory,  // nothing new can be made, renamed or deleted in the data directory
    };
    static void SetDiskFaultForTesting(DiskFaultForTesting fault);

    /// Called after every write that reached the profile's file, and after a
    /// store made or replaced the file on opening: a platform whose files live
    /// in memory (a browser) copies them to lasting storage then. Empty = none.
    static void SetWrittenHook(std::function<void()> hook);

private:
    PreferenceStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// --data-dir value if non-empty, else $XDG_DATA_HOME/kovalane (if set and absolute), else
/// $HOME/.local/share/kovalane. Empty when no home directory can be found.
std::filesystem::path ResolveDataDirectory(const std::string& dataDirFlag);

/// Creates the directory (and missing parents) with mode 0700 whatever the umask; returns
/// false with a message naming the path on failure.
bool EnsureDataDirectory(const std::filesystem::path& dir, std::string* error);

}  // namespace kv
