#pragma once
// Scenario files: a fresh game driven frame by frame from a JSON list of
// steps, checking what happens. `kovalane --headless --scenario FILE...` and
// GoogleTest (in-process) use the same runner. Modules that arrive later (UI,
// input, autopilot) plug their own step kinds and engine values in.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/internal/ScenarioTargets.h"
#include "engine/core/Forward.h"
#include "engine/core/Value.h"

namespace kv {

struct ScenarioOptions {
    /// Each file gets a fresh profile in its own folder below this one; empty =
    /// a temporary folder, removed afterwards.
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;  // a file's own "seed" wins
    std::filesystem::path contentDir;   // empty = the default content directory
    int width = 1280;
    int height = 800;
    /// Only read and check the file (keys, step kinds, targets); no engine is
    /// started and no frame runs. A file that passes the check counts as Passed.
    bool checkOnly = false;
};

struct ScenarioResult {
    enum class Outcome { Passed, Failed, Malformed };
    Outcome outcome = Outcome::Passed;
    std::string name;     // the file's "name", else the file name
    std::string message;  // for a failure: the step, the expected and the actual value
    int step = -1;        // index of the failing step
};

enum class StepStatus { Done, Failed, Malformed };

/// Runs one step kind that a module provides ("click", "key", "autopilot" ...).
/// The handler may advance frames itself with AdvanceScenarioFrame.
using ScenarioStepHandler =
    std::function<StepStatus(Engine& engine, const Value& step, std::string* message)>;

/// Adds or replaces the handler of a step kind (the key that names the step).
void RegisterScenarioStep(const std::string& kind, ScenarioStepHandler handler);

/// One 1/60 s frame as the runner advances it.
void AdvanceScenarioFrame(Engine& engine);
inline constexpr double kScenarioFrame = 1.0 / 60.0;
/// The longest "seconds" or "timeout" a step may ask for: eleven days of game
/// time, far past any test and well inside the runner's frame count.
inline constexpr double kMaxScenarioSeconds = 1000000;

ScenarioResult RunScenarioFile(const std::filesystem::path& file, const ScenarioOptions& options);
ScenarioResult RunScenarioText(std::string_view json, std::string_view label,
                               const ScenarioOptions& options);

/// Runs files and directories (every .json below a directory, sorted), prints
/// one line per file and "N passed, N failed". Returns 0 if all passed, 2 if
/// any file was malformed, else 1.
int RunScenarios(const std::vector<std::string>& paths, const ScenarioOptions& options,
                 std::ostream& out);

}  // namespace kv
