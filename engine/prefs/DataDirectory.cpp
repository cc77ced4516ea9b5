// Where the profile lives. The data directory follows the desktop convention
// (--data-dir, else $XDG_DATA_HOME, else ~/.local/share) and is owner-only:
// the profile is the player's own business. Directories we create get mode
// 0700 set explicitly, so a loose or a strict umask changes nothing; ones that
// already exist are left as the player made them.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace kv {
namespace fs = std::filesystem;
namespace {

fs::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
        return home;
    }
    // No usable $HOME (started by a service manager, say): ask the account database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && fs::path(found->pw_dir).is_absolute()) {
        return found->pw_dir;
    }
    return {};
}

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

fs::path ResolveDataDirectory(const std::string& dataDirFlag) {
    if (!dataDirFlag.empty()) return dataDirFlag;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "kovalane";
    }
    const fs::path home = HomeDirectory();
    if (home.empty()) return {};
    return home / ".local" / "share" / "kovalane";
}

bool EnsureDataDirectory(const fs::path& dir, std::string* error) {
    std::string scratch;
    std::string& message = error ? *error : scratch;
    if (dir.empty()) {
        message = "no data directory given";
        return false;
    }
    fs::path target = dir.lexically_normal();
    if (!target.has_filename() && target.has_parent_path() && target != target.root_path()) {
        target = target.parent_path();  // "a/b/" names the same directory as "a/b"
    }
    // Walk up to the first part that exists, then create the missing ones top down.
    std::vector<fs::path> missing;
    for (fs::path p = target; !p.empty(); p = p.parent_path()) {
        struct stat st;
        if (stat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                message = "cannot use " + target.string() +
                          " as the data directory: " + p.string() + " is not a directory";
                return false;
            }
            break;
        }
        // ENOTDIR: some part above is a file; the walk up names it.
        if (errno != ENOENT && errno != ENOTDIR) {
            message = "cannot use " + target.string() + " as the data directory: " + p.string() +
                      ": " + Reason(errno);
            return false;
        }
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (mkdir(it->c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;  // made by someone else meanwhile
            message = "cannot create the data directory " + it->string() + ": " + Reason(errno);
            return false;
        }
        if (chmod(it->c_str(), 0700) != 0) {
            message = "cannot set the mode of " + it->string() + ": " + Reason(errno);
            return false;
        }
    }
    return true;
}

}  // namespace kv
