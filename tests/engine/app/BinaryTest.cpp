// The real program from the outside: flags, exit codes, the first-start
// profile, a damaged profile, and scenario results.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/RunProgram.h"

namespace kv::testing {
namespace {
namespace fs = std::filesystem;

class Binary : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir(); }
    void TearDown() override { fs::remove_all(dir_); }
    ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), KovalanePath());
        return RunProgram(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    }
    std::string dir_;
};

int Lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST_F(Binary, HelpListsEveryFlag) {
    ProgramResult r = Run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag :
         {"--headless", "--frames", "--seconds", "--scene", "--seed", "--data-dir", "--scenario",
          "--validate", "--dump-prefs", "--size", "--screenshot"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(Binary, ABadFlagOrValueIsOneLineAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames", "ten"},
        {"--frames"},
        {"--seed", "-3"},
        {"--seconds", "nan"},
        {"--size", "10x10"},
        {"--render-scale", "2"},
        {"--headless", "--scene", "Nowhere", "--frames", "1", "--data-dir", dir_}};
    for (const auto& args : cases) {
        ProgramResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << r.err;
        EXPECT_EQ(Lines(r.err), 1) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(args[0] == "--headless" ? "--scene" : args[0]), std::string::npos)
            << r.err;
    }
}

TEST_F(Binary, AScreenshotOfAHeadlessRunIsRefusedBeforeAnythingRuns) {
    const std::string shot = dir_ + "/shot.png";
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--screenshot", shot, "--frames", "5", "--data-dir", dir_},
        {"--screenshot", shot, "--frames", "5", "--headless", "--data-dir", dir_},
        {"--replay", dir_ + "/none.kvr", "--headless", "--screenshot", shot}};
    for (const auto& args : cases) {
        ProgramResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("--screenshot"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("summary:"), std::string::npos) << "the run never started";
        EXPECT_FALSE(fs::exists(shot));
    }
}

TEST_F(Binary, AFirstStartShowsItsProfileInTheDump) {
    ProgramResult run = Run({"--headless", "--frames", "5", "--data-dir", dir_});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("summary: frames=5"), std::string::npos) << run.out;
    ProgramResult dump = Run({"--dump-prefs", "--data-dir", dir_});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    for (const char* part : {"\"TRAINS\":\"1#0#0#0#0#0#0\"", "\"PlayerPref\":-1", "\"distance\":0",
                             "\"iShareRateCounter\":0", "\"stationCount\":0", "\"unlockTrain\":0"})
        EXPECT_NE(dump.out.find(part), std::string::npos) << part << " in " << dump.out;
    EXPECT_TRUE(fs::exists(fs::path(dir_) / "kovalane.log"));
}

TEST_F(Binary, AGarbageProfileIsMovedAsideAndTheGameStarts) {
    {
        std::ofstream f(fs::path(dir_) / "profile.db");
        f << "this is not a database, just bytes that a crash left behind\n";
    }
    ProgramResult run = Run({"--headless", "--frames", "3", "--data-dir", dir_});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    bool movedAside = false;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().rfind("profile.db.corrupt-", 0) == 0) movedAside = true;
    EXPECT_TRUE(movedAside);
    ProgramResult dump = Run({"--dump-prefs", "--data-dir", dir_});
    EXPECT_NE(dump.out.find("\"TRAINS\":\"1#0#0#0#0#0#0\""), std::string::npos) << dump.out;
}

TEST_F(Binary, ScenarioResultsAreExitCodes) {
    struct Case {
        const char* body;
        int code;
        const char* line;
    } cases[] = {
        {R"({"steps": [{"expect": "global.iCurrentLevel", "equals": 1}]})", 0, "PASS"},
        {R"({"steps": [{"expect": "global.iCurrentLevel", "equals": 2}]})", 1, "FAIL"},
        {R"({"steps": [{"expect": "global.iCurrentLevel", "equal": 1}]})", 2, "MALFORMED"},
    };
    for (const Case& c : cases) {
        const fs::path file = fs::path(dir_) / "case.json";
        std::ofstream(file) << c.body;
        ProgramResult r = Run({"--headless", "--scenario", file.string()});
        EXPECT_EQ(r.exitCode, c.code) << r.out << r.err;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.code == 0 ? "1 passed, 0 failed" : "0 passed, 1 failed"),
                  std::string::npos)
            << r.out;
    }
}

TEST_F(Binary, TheValidatorAcceptsOurContentAndNamesABadFile) {
    ProgramResult ok = Run({"--validate"});
    EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;
    fs::create_directories(fs::path(dir_) / "scenes");
    std::ofstream(fs::path(dir_) / "scenes.json") << R"({"scenes": ["Broken"]})";
    std::ofstream(fs::path(dir_) / "scenes" / "Broken.json")
        << R"({"name": "Broken", "objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})";
    ProgramResult bad = Run({"--validate", dir_});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.out.find("Broken.json"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("NoSuchThing"), std::string::npos) << bad.out;
}

}  // namespace
}  // namespace kv::testing
