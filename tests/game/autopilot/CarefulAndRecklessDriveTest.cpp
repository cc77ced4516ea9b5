// The line tests the driver, on the real program: with a fixed seed the same
// line is driven by the careful autopilot and by the reckless one. The
// careful drive waits at red signals, never crashes and keeps its coins; the
// reckless one runs the reds (and pays for them), crashes on the endless line
// within ten minutes and in the race, and ends with fewer coins.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Value.h"
#include "game/autopilot/DriveReport.h"
#include "support/RunProgram.h"

namespace kovalane::testing {
namespace {
namespace fs = std::filesystem;

class CarefulAndReckless : public ::testing::Test {
protected:
    void SetUp() override { dir_ = kv::testing::MakeTempDir(); }
    void TearDown() override { fs::remove_all(dir_); }

    kv::Value Drive(const std::string& scene, const std::string& autopilot, int seed, int seconds) {
        // A fresh profile per drive: the careful drive's coins must not pay
        // the reckless one's penalties.
        const std::string data = dir_ + "/" + autopilot.substr(2);
        fs::create_directories(data);
        kv::testing::ProgramResult r = kv::testing::RunProgram(
            {kv::testing::KovalanePath(), "--headless", "--scene", scene, autopilot, "--seed",
             std::to_string(seed), "--seconds", std::to_string(seconds), "--data-dir", data},
            {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return DriveReport(r.out);
    }
    std::string dir_;
};

TEST_F(CarefulAndReckless, TenMinutesOfTheEndlessLine) {
    const kv::Value careful = Drive("FreeMode-Unlimited", "--autopilot", 4, 600);
    const kv::Value reckless = Drive("FreeMode-Unlimited", "--autopilot=reckless", 4, 600);

    EXPECT_EQ(ReportNumber(careful, "crashes"), 0);
    EXPECT_EQ(ReportNumber(careful, "signals_run"), 0);
    EXPECT_GE(ReportNumber(careful, "red_stops"), 1) << "it met a red signal and waited";
    EXPECT_GE(ReportNumber(careful, "stations"), 1);

    EXPECT_GE(ReportNumber(reckless, "crashes"), 1);
    EXPECT_GE(ReportNumber(reckless, "signals_run"), 1);
    EXPECT_GE(ReportNumber(reckless, "penalties"), ReportNumber(reckless, "signals_run"))
        << "every red run is on the penalty count";
    EXPECT_EQ(ReportNumber(reckless, "red_stops"), 0);

    EXPECT_LT(ReportNumber(reckless, "coins"), ReportNumber(careful, "coins"));
    EXPECT_LE(ReportNumber(reckless, "experience"), ReportNumber(careful, "experience"));
}

TEST_F(CarefulAndReckless, TheRace) {
    const kv::Value careful = Drive("MultiPlayerMode", "--autopilot", 4, 300);
    const kv::Value reckless = Drive("MultiPlayerMode", "--autopilot=reckless", 4, 300);

    EXPECT_EQ(ReportNumber(careful, "crashes"), 0);
    EXPECT_GE(ReportNumber(reckless, "crashes"), 1) << "the lorry it never warned";
    EXPECT_LT(ReportNumber(reckless, "coins"), ReportNumber(careful, "coins"));
    EXPECT_LE(ReportNumber(reckless, "experience"), ReportNumber(careful, "experience"));
}

}  // namespace
}  // namespace kovalane::testing
