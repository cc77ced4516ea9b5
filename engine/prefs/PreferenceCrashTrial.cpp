// The crash trial forks (without exec) so that the writer is the very code the
// game runs, in a process that can be killed mid-write. The writer reports a
// value over a pipe only after SetInt returned; a 4-byte write to a pipe is
// atomic, so the parent reads whole values even from a writer killed
// mid-report. The parent holds no connection to the file while the writer
// runs, so SQLite's locks see two separate processes, as in real life.

#include "engine/prefs/PreferenceCrashTrial.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace kv {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void RunWriter(const fs::path& dataDir, int reportFd) {
    auto store = PreferenceStore::Open(dataDir);
    if (!store->IsSaving()) _exit(3);
    int value = store->GetInt(kPreferenceCrashTrialKey, 0);
    for (;;) {
        ++value;
        store->SetInt(kPreferenceCrashTrialKey, value);
        if (!store->IsSaving()) _exit(4);
        if (write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(5);
    }
}

bool MovedAsideFileExists(const fs::path& dataDir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Reads into `bytes` until it holds `count` whole reports or the writer closed the pipe.
void ReadReports(int fd, std::size_t count, std::vector<char>& bytes) {
    char buffer[4096];
    while (bytes.size() < count * sizeof(int)) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        } else if (n == 0 || errno != EINTR) {
            return;
        }
    }
}

}  // namespace

PreferenceCrashTrialResult RunPreferenceCrashTrial(const fs::path& dataDir,
                                                   int killAfterMicroseconds, int killAfterWrites) {
    PreferenceCrashTrialResult result;
    {
        auto before = PreferenceStore::Open(dataDir);
        if (!before->IsSaving()) {
            result.problem = "the store did not open before the trial: " + before->SaveProblem();
            return result;
        }
        result.valueBefore = before->GetInt(kPreferenceCrashTrialKey, 0);
    }
    result.lastAcknowledged = result.valueBefore;

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.problem = "pipe: " + Reason(errno);
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        result.problem = "fork: " + Reason(errno);
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        RunWriter(dataDir, fds[1]);
    }
    close(fds[1]);
    std::vector<char> bytes;
    if (killAfterWrites > 0) ReadReports(fds[0], std::size_t(killAfterWrites), bytes);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds));
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.started = true;
    result.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!result.killedBySignal) {
        result.problem = "the writer stopped by itself with status " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status);
    }

    // The pipe holds every report the writer made before it died; the write end is closed
    // now, so reading ends at the last one.
    ReadReports(fds[0], SIZE_MAX / sizeof(int), bytes);
    close(fds[0]);
    for (std::size_t at = 0; at + sizeof(int) <= bytes.size(); at += sizeof(int)) {
        int value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        if (value != result.lastAcknowledged + 1) result.acknowledgedInOrder = false;
        result.lastAcknowledged = value;
        ++result.acknowledgedWrites;
    }

    auto after = PreferenceStore::Open(dataDir);
    result.valueAfter = after->GetInt(kPreferenceCrashTrialKey, 0);
    const bool movedAside = MovedAsideFileExists(dataDir);
    result.reopenedCleanly = after->IsSaving() && !movedAside;
    if (!after->IsSaving()) {
        result.problem = "reopen: " + after->SaveProblem();
    } else if (movedAside) {
        result.problem = "reopen moved the profile aside as damaged";
    }
    return result;
}

}  // namespace kv
