// --level reaches the game before the first scene loads, for a headless run
// as for the window (both boot through the same launch hook).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "game/core/GlobalVariables.h"
#include "support/RunProgram.h"

namespace kovalane::testing {
namespace {

TEST(LaunchFlags, LevelIsTheCareerLevelNumberBeforeTheFirstScene) {
    const std::string dir = kv::testing::MakeTempDir();
    GlobalVariables::iCurrentLevel = 1;
    std::vector<std::string> args = {"kovalane", "--headless", "--scene", "GameUI",     "--frames",
                                     "3",        "--level",    "7",       "--data-dir", dir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    EXPECT_EQ(kv::RunApplication(static_cast<int>(argv.size()), argv.data()), 0);
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 7);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kovalane::testing
