// The main driving paths as scenario files, run in-process through the same
// runner as the end-to-end files: on a small gameplay scene of our own (a
// straight line, one train template, the driving HUD). The same paths on the
// game's own endless-mode scene are the end-to-end files in tests/e2e/drive.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/app/ScenarioRunner.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(KV_TESTS_DIR) / "game/run/fixtures";

std::vector<std::string> ScenarioFiles(const char* folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures / folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class DriveScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(DriveScenario, Passes) {
    kv::ScenarioOptions options;
    options.contentDir = kFixtures / "drive-content";
    const kv::ScenarioResult r =
        kv::RunScenarioFile(kFixtures / "drive-scenarios" / GetParam(), options);
    EXPECT_EQ(r.outcome, kv::ScenarioResult::Outcome::Passed)
        << r.name << ": step " << r.step << ": " << r.message;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 5);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, DriveScenario,
                         ::testing::ValuesIn(ScenarioFiles("drive-scenarios")), TestName);

}  // namespace
