/*
 * Filters the log lines after a mark by case-sensitive substring or by level; a line counts once
 * however often it holds the text.
 */
#include "support/LogSearch.h"

namespace kv::testing {

int LogCountSince(std::size_t mark, const std::string& text) {
    int n = 0;
    for (const LogLine& line : Log::LinesSince(mark))
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

bool LogHasSince(std::size_t mark, const std::string& text) {
    return LogCountSince(mark, text) > 0;
}

std::vector<LogLine> LogLinesAt(LogLevel level, std::size_t mark) {
    std::vector<LogLine> out;
    for (const LogLine& line : Log::LinesSince(mark))
        if (line.level == level) out.push_back(line);
    return out;
}

}  // namespace kv::testing
