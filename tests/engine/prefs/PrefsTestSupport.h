#pragma once
// Small helpers shared by the preference store tests: a scratch data
// directory, a scoped umask and environment, file bytes and modes, and a
// count of log lines by level.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {

/// A fresh directory under the system temp directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // Tests may leave read-only parts behind; open them up so removal works.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            chmod(it->path().c_str(), 0700);
        }
        chmod(path_.c_str(), 0700);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

private:
    std::filesystem::path path_;
};

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }

private:
    mode_t previous_;
};

/// Sets (or with nullopt unsets) one environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> previous_;
};

/// The disk refuses writes while this lives.
class ScopedWriteFailure {
public:
    ScopedWriteFailure() { PreferenceStore::SetWriteFailureForTesting(true); }
    ~ScopedWriteFailure() { PreferenceStore::SetWriteFailureForTesting(false); }
};

inline mode_t FileMode(const std::filesystem::path& p) {
    struct stat st;
    if (stat(p.c_str(), &st) != 0) return static_cast<mode_t>(-1);
    return st.st_mode & 07777;
}

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Compares a file with the bytes it should hold without printing kilobytes of binary.
inline ::testing::AssertionResult HoldsBytes(const std::filesystem::path& p,
                                             const std::string& expected) {
    const std::string actual = ReadBytes(p);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << p << " holds " << actual.size() << " bytes that differ from the " << expected.size()
           << " expected";
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool RunningAsRoot() {
    return geteuid() == 0;
}

/// What cannot be written, and how that is made so for a test: through file modes, as a
/// player meets it (root ignores modes, so those cases only run unprivileged), or through the
/// store's disk fault switch, which takes the store down the same way and runs as anyone.
enum class Unwritable { Directory, File };
enum class MadeBy { Permissions, InjectedFault };

inline const char* Describe(Unwritable what, MadeBy how) {
    if (what == Unwritable::Directory)
        return how == MadeBy::Permissions ? "DirectoryByPermissions" : "DirectoryByInjectedFault";
    return how == MadeBy::Permissions ? "FileByPermissions" : "FileByInjectedFault";
}

/// Makes the profile's directory or file unwritable until Release or the end of the scope.
class ScopedUnwritable {
public:
    ScopedUnwritable(Unwritable what, MadeBy how, const std::filesystem::path& dir)
        : what_(what), how_(how), dir_(dir) {
        if (how_ == MadeBy::InjectedFault) {
            PreferenceStore::SetDiskFaultForTesting(
                what_ == Unwritable::Directory
                    ? PreferenceStore::DiskFaultForTesting::ReadOnlyDirectory
                    : PreferenceStore::DiskFaultForTesting::ReadOnlyFile);
        } else if (what_ == Unwritable::Directory) {
            chmod(dir_.c_str(), 0500);
        } else {
            chmod((dir_ / "profile.db").c_str(), 0400);
        }
    }
    ~ScopedUnwritable() { Release(); }
    ScopedUnwritable(const ScopedUnwritable&) = delete;
    ScopedUnwritable& operator=(const ScopedUnwritable&) = delete;
    void Release() {
        if (released_) return;
        released_ = true;
        if (how_ == MadeBy::InjectedFault) {
            PreferenceStore::SetDiskFaultForTesting(PreferenceStore::DiskFaultForTesting::None);
        } else if (what_ == Unwritable::Directory) {
            chmod(dir_.c_str(), 0700);
        } else {
            chmod((dir_ / "profile.db").c_str(), 0600);
        }
    }

private:
    Unwritable what_;
    MadeBy how_;
    std::filesystem::path dir_;
    bool released_ = false;
};

/// Log lines written since construction, by level.
class LogWatch {
public:
    LogWatch() : start_(Log::TotalLines()) {}
    std::vector<LogLine> Lines(LogLevel level) const {
        std::vector<LogLine> lines;
        for (auto& line : Log::LinesSince(start_)) {
            if (line.level == level) lines.push_back(line);
        }
        return lines;
    }
    std::size_t Count(LogLevel level) const { return Lines(level).size(); }

private:
    std::size_t start_;
};

}  // namespace kv::test
