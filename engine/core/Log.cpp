// The log is process-wide on purpose: everything runs on one game-logic
// thread, the game writes diagnostics from anywhere, and tests read them back.
// A line is "[level] [scene] message"; the scene part is left out before the
// first scene exists. The history keeps the last few thousand lines so that a
// long soak cannot grow without bound.

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/core/SafeFile.h"

namespace kv {
namespace {

constexpr std::size_t kHistoryLimit = 20000;

struct LogState {
    std::mutex mutex;  // the asynchronous scene load may log from its worker
    std::FILE* file = nullptr;
    LogLevel stderrLevel = LogLevel::Info;
    std::string scene;
    std::deque<LogLine> history;
    std::size_t dropped = 0;               // lines that fell out of the history
    std::size_t counts[4] = {0, 0, 0, 0};  // every line ever written, by level
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string line = "[";
    line += LevelName(level);
    line += "] ";
    if (!s.scene.empty()) {
        line += "[";
        line += s.scene;
        line += "] ";
    }
    // Messages carry text from files (names, keys): escape sequences in them
    // must not reach the terminal as commands.
    line += Printable(message);
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
    }
    ++s.counts[static_cast<int>(level) & 3];
    s.history.push_back(LogLine{level, std::move(line)});
    if (s.history.size() > kHistoryLimit) {
        s.history.pop_front();
        ++s.dropped;
    }
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    // Owner-only from its first moment, like the profile, whatever the umask;
    // never opened through a link.
    const int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    if ((st.st_mode & 0077) != 0) fchmod(fd, st.st_mode & 0700);
    s.file = fdopen(fd, "a");
    if (!s.file) close(fd);
    return s.file != nullptr;
}

void Log::CloseFile() {
    OpenFile({});
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

void Log::SetSceneName(std::string_view scene) {
    std::lock_guard lock(State().mutex);
    State().scene = scene;
}

std::size_t Log::TotalLines() {
    std::lock_guard lock(State().mutex);
    return State().dropped + State().history.size();
}

std::vector<LogLine> Log::LinesSince(std::size_t from) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    std::size_t start = from > s.dropped ? from - s.dropped : 0;
    for (std::size_t i = start; i < s.history.size(); ++i) out.push_back(s.history[i]);
    return out;
}

std::size_t Log::CountAtLeast(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (int l = static_cast<int>(level); l <= static_cast<int>(LogLevel::Error); ++l)
        n += s.counts[l];
    return n;
}

void Log::ClearHistory() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.dropped += s.history.size();
    s.history.clear();
}

}  // namespace kv
