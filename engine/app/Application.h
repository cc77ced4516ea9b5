#pragma once
// The program: parses the command line and runs the game in a window,
// headless, as a scenario runner, a validator or a profile dump.

namespace kv {

/// Returns the process exit code: 0 success, 1 a failed scenario, 2 bad
/// command line or malformed input, 3 no display for a windowed run.
int RunApplication(int argc, char** argv);

}  // namespace kv
