#pragma once
// The debug log: plain text lines to stderr, to a file in the data directory,
// and to an in-memory history that tests and the scenario runner read.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;  // the full line as written, without the newline
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    /// Lines also go to this file (appended); an empty path closes it.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    /// Lines at or above this level go to stderr (default Info). Quiet tests raise it.
    static void SetStderrLevel(LogLevel level);
    /// The scene named at the start of every line; the scene manager keeps it current.
    static void SetSceneName(std::string_view scene);

    /// Every line written so far in this process (bounded: the oldest are dropped).
    static std::size_t TotalLines();
    /// Lines with a sequence number >= from (sequence numbers count from 0).
    static std::vector<LogLine> LinesSince(std::size_t from);
    static void ClearHistory();
    /// Lines at this level or above written in this process, history limits aside.
    static std::size_t CountAtLeast(LogLevel level);

    static const char* LevelName(LogLevel level);
};

}  // namespace kv
