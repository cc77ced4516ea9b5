/*
 * Reads whole files under a size limit, creates new files, and escapes control bytes in text. Both
 * file functions work on a descriptor from a single open, so the checks and the transfer concern
 * the same file even if the path is replaced meanwhile. Failures come back as a return value plus
 * an optional message that starts with the path.
 */
#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kv {
namespace {

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

// out must not be null and is assigned only on Ok; error may be null, and is left untouched on Ok
// and Missing.
ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                           std::string* out, std::string* error) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = path.string() + ": " + why;
        return ReadResult::Refused;
    };
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        return refuse("cannot be read (" + Reason(errno) + ")");
    }
    // Closes the descriptor on every return below, including the refusals.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) return refuse("cannot be read (" + Reason(errno) + ")");
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    // Refuses before reserving memory for the reported size; a file of exactly maxBytes is
    // accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return refuse("is " + std::to_string(st.st_size) + " bytes, more than the " +
                      std::to_string(maxBytes) + " read from such a file");
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse("cannot be read (" + Reason(errno) + ")");
        }
        if (n == 0) break;
        // A file still growing while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes)
            return refuse("grew past the " + std::to_string(maxBytes) +
                          " bytes read from such a file");
        text.append(buffer, static_cast<std::size_t>(n));
    }
    *out = std::move(text);
    return ReadResult::Ok;
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view text, unsigned mode,
                  std::string* error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(mode));
    if (fd < 0) {
        if (error) *error = path.string() + ": cannot be created (" + Reason(errno) + ")";
        return false;
    }
    // The umask can only clear bits at creation: 0666 under umask 022 arrives as 0644, and this
    // puts the missing bits back.
    fchmod(fd, static_cast<mode_t>(mode));  // whatever the umask
    std::size_t done = 0;
    int failure = 0;
    // write may take fewer bytes than asked, so each round continues from done.
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The first failure is the one reported. close runs in every case, and its own error counts
    // too, since some file systems report a failed write only there.
    if (failure == 0 && fsync(fd) != 0) failure = errno;
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        if (error) *error = path.string() + ": cannot be written (" + Reason(failure) + ")";
        // Removes the partial file; left in place, it would make the next attempt fail on O_EXCL.
        unlink(path.c_str());
        return false;
    }
    return true;
}

std::string Printable(std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control codes below
        // 0x20. Escape, 0x1b, comes out as \x1b: 0x1b >> 4 is 1 and 0x1b & 15 is 11, the digit b.
        const auto u = static_cast<unsigned char>(c);
        // Line breaks and tabs only lay text out; every other control byte
        // could start a terminal command.
        if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7f) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace kv
