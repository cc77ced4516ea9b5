#pragma once
// Dates and times the profile keeps as text ("FreeCashAddedTime"): ISO 8601
// in UTC, "2026-12-23T05:28:53Z". Whatever cannot be read counts as absent.

#include <cstdint>
#include <string>
#include <string_view>

namespace kovalane {

/// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction of a second (dropped)
/// and a zone of "Z" or "+HH:MM" / "-HH:MM" (converted to UTC). 'T' may also be
/// 't' or a space. False, leaving *secondsSinceEpoch alone, on anything else:
/// an impossible date, a missing zone, trailing text, years outside 0000..9999.
bool ParseUtcTimestamp(std::string_view text, std::int64_t* secondsSinceEpoch);

/// "YYYY-MM-DDTHH:MM:SSZ" for a time in years 0000..9999; empty outside them.
std::string FormatUtcTimestamp(std::int64_t secondsSinceEpoch);

}  // namespace kovalane
