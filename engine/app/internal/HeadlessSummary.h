#pragma once
// The one line a headless run prints when it ends: "frames=300 time=5.000
// scene=Boot" plus whatever the game adds (a level run adds its result), so
// scripts and tests can read a run's outcome without parsing the log.

#include <functional>
#include <string>

#include "engine/core/Forward.h"

namespace kv {

/// Adds " name=value" to the line; the function returns an empty string to stay out.
void AddHeadlessSummaryField(std::string name, std::function<std::string()> value);

std::string HeadlessSummaryLine(Engine& engine, long long frames);

}  // namespace kv
