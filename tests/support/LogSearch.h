#pragma once
// Searching the log from a test: every search starts at a mark, a reading of
// kv::Log::TotalLines() taken before the step under test, so a line written by
// an earlier step never counts.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace kv::testing {

/// How many lines written since `mark` contain `text`.
int LogCountSince(std::size_t mark, const std::string& text);
/// Whether a line written since `mark` contains `text`.
bool LogHasSince(std::size_t mark, const std::string& text);
/// The lines of one level written since `mark`, in order.
std::vector<LogLine> LogLinesAt(LogLevel level, std::size_t mark);

}  // namespace kv::testing
