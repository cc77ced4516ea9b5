#pragma once
// The program: parses the command line and runs the game in a window,
// headless, as a scenario runner, a validator or a profile dump.

#include <functional>
#include <string>

#include "engine/core/Forward.h"

namespace kv {

/// The game's say in a launch from the command line: called once the engine
/// has booted and before the first scene loads, windowed or headless.
void AddLaunchHook(std::function<void(Engine&, const CommandLine&)> hook);

/// A line a headless run prints after its summary line; an empty string prints nothing.
void AddHeadlessReport(std::function<std::string(Engine&)> report);

/// Returns the process exit code: 0 success, 1 a failed scenario, 2 bad
/// command line or malformed input, 3 no display for a windowed run.
int RunApplication(int argc, char** argv);

}  // namespace kv
