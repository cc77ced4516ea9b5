#pragma once
// Runs a program of ours as a child process (no shell), with its output
// captured, for tests of the real binary's behaviour.

#include <map>
#include <string>
#include <vector>

namespace kv::testing {

struct ProgramResult {
    int exitCode = -1;  // -1 when killed by a signal
    std::string out;
    std::string err;
};

/// argv[0] is the program path. `env` entries are set (empty value = unset).
ProgramResult RunProgram(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env = {});

/// build/kovalane of this build tree.
std::string KovalanePath();

/// A fresh empty folder under the system temporary folder, removed by the caller.
std::string MakeTempDir();

}  // namespace kv::testing
