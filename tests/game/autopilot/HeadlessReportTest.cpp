// The autopilot from the command line: the flags, the JSON line a headless
// drive prints, and a reckless drive that ends with its crashes and penalties
// on record.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/CommandLine.h"
#include "engine/core/Value.h"
#include "game/autopilot/DriveReport.h"
#include "support/RunProgram.h"

namespace kovalane::testing {
namespace {
namespace fs = std::filesystem;
using kv::testing::ProgramResult;

// Each test gets a temporary directory of its own, passed as the data directory and deleted
// afterwards, so nothing one drive saves there reaches the next test.
class HeadlessDrive : public ::testing::Test {
protected:
    void SetUp() override { dir_ = kv::testing::MakeTempDir(); }
    void TearDown() override { fs::remove_all(dir_); }
    // Takes the flags by value because it edits them: the program's path goes in front and the
    // data directory at the end, so a test lists only the flags it is about. Both display
    // variables are emptied, so the run cannot lean on a desktop session.
    ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), kv::testing::KovalanePath());
        args.insert(args.end(), {"--data-dir", dir_});
        return kv::testing::RunProgram(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    }
    kv::Value Report(const ProgramResult& r) { return DriveReport(r.out); }
    std::string dir_;
};

TEST_F(HeadlessDrive, ACarefulDriveReportsEveryFieldAndNoCrash) {
    ProgramResult r = Run({"--headless", "--scene", "FreeMode-Unlimited", "--autopilot",
                           "--seconds", "40", "--seed", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 40 seconds at 60 fixed frames a second make the 2400 frames.
    EXPECT_NE(r.out.find("summary: frames=2400"), std::string::npos) << "the key=value line stays";
    kv::Value report = Report(r);
    // An assertion and not an expectation, because the next two lines dereference what Find
    // returns, and that is null for an absent key.
    ASSERT_TRUE(report.Find("scene") && report.Find("state"));
    EXPECT_EQ(report.Find("scene")->AsString(), "FreeMode-Unlimited");
    EXPECT_EQ(report.Find("state")->AsString(), "GamePlay");
    EXPECT_NEAR(ReportNumber(report, "seconds"), 40, 0.01);
    // 0.2 km in 40 s is a mean of 5 m/s, or 18 km/h, so a train that barely creeps fails here.
    EXPECT_GT(ReportNumber(report, "distance_km"), 0.2);
    EXPECT_GT(ReportNumber(report, "max_speed"), 0);
    // The same figure of 60 splits the two drivers: the careful one stays at or below it, the
    // reckless test below demands more.
    EXPECT_LE(ReportNumber(report, "max_speed"), 60);
    EXPECT_EQ(ReportNumber(report, "crashes"), 0);
    // ReportNumber gives -1 for a key that is absent or not a number, so a bound of zero also
    // proves that the field is there.
    for (const char* key : {"coins", "stations", "experience", "junctions", "red_stops"})
        EXPECT_GE(ReportNumber(report, key), 0) << key;
    EXPECT_EQ(report.Find("level"), nullptr) << "career fields only for the career scene";
}

TEST_F(HeadlessDrive, ARecklessDriveEndsInACrashAndPenalties) {
    ProgramResult r =
        Run({"--headless", "--scene", "ProvingLine", "--autopilot=reckless", "--seconds", "110"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    kv::Value report = Report(r);
    EXPECT_GE(ReportNumber(report, "crashes"), 1);
    EXPECT_GE(ReportNumber(report, "signals_run"), 1);
    EXPECT_GE(ReportNumber(report, "penalties"), 2);
    EXPECT_GT(ReportNumber(report, "max_speed"), 60) << "it ignored the limits";
}

TEST_F(HeadlessDrive, TheCareerSceneAddsTheLevelItsStarsAndTheTimeLeft) {
    ProgramResult r = Run(
        {"--headless", "--scene", "Game_levels", "--level", "3", "--autopilot", "--seconds", "12"});
    // The exit code is asserted first, so a run that failed stops here with its error text instead
    // of failing on each missing field.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    kv::Value report = Report(r);
    EXPECT_EQ(ReportNumber(report, "level"), 3)
        << "the level asked for, not the scene's own number";
    EXPECT_GE(ReportNumber(report, "stars"), 0);
    // Only 12 seconds are driven, so the countdown must still have time on it; the stars are
    // merely required to be present and not negative.
    EXPECT_GT(ReportNumber(report, "time_left"), 0);
    EXPECT_GT(ReportNumber(report, "distance_km"), 0);
}

TEST_F(HeadlessDrive, WithoutTheAutopilotThereIsNoJsonLine) {
    ProgramResult r = Run({"--headless", "--scene", "FreeMode-Unlimited", "--frames", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Looks for a brace anywhere in the output, not just at the start of a line, so this is
    // stricter than the search DriveReport makes.
    EXPECT_EQ(r.out.find('{'), std::string::npos) << r.out;
}

// Calls the parser directly, with no program started. Each row is one command line: accepted rows
// compare the parsed fields, refused rows compare only the error text.
TEST(AutopilotFlags, ModesLevelAndTrainNumbersAreCheckedWhereTheyEnter) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string autopilot;
        int level;
        // Minus one stands for "not given", because 0 is a valid train number. Levels start at 1,
        // so there 0 can play that part.
        int train = -1;
    };
    // The rows sit on both sides of each limit: levels 1 and 10 pass while 0 and 11 fail, trains 0
    // and 6 pass while -1 and 7 fail. Trailing letters, an empty mode and a missing value are
    // refused too.
    const Case cases[] = {
        {{"--autopilot"}, true, "normal", 0},
        {{"--autopilot=normal"}, true, "normal", 0},
        {{"--autopilot=reckless", "--level", "10"}, true, "reckless", 10},
        {{"--level", "1"}, true, "", 1},
        {{"--autopilot=wild"}, false, "", 0},
        {{"--autopilot="}, false, "", 0},
        {{"--level", "0"}, false, "", 0},
        {{"--level", "11"}, false, "", 0},
        {{"--level", "3x"}, false, "", 0},
        {{"--level"}, false, "", 0},
        {{"--train", "0"}, true, "", 0, 0},
        {{"--train", "6", "--level", "2"}, true, "", 2, 6},
        {{"--train", "7"}, false, "", 0},
        {{"--train", "-1"}, false, "", 0},
        {{"--train"}, false, "", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"kovalane"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must be complete before this loop
        // and stay untouched until the parse is over.
        for (std::string& a : args) argv.push_back(a.data());
        kv::CommandLine cl;
        std::string error;
        const bool ok =
            kv::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &cl, &error);
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(ok, c.ok) << error;
        if (!ok) {
            // The message must name the flag at fault. The text is cut at the equals sign, so
            // "--autopilot=wild" looks for "--autopilot"; without that sign find gives npos and
            // substr keeps the whole flag.
            EXPECT_NE(error.find(c.args[0].substr(0, c.args[0].find('='))), std::string::npos)
                << error;
            continue;
        }
        EXPECT_EQ(cl.autopilot, c.autopilot);
        // An absent option is mapped to the table's marker value, so one comparison covers both
        // given and not given.
        EXPECT_EQ(cl.level.value_or(0), c.level);
        EXPECT_EQ(cl.train.value_or(-1), c.train);
    }
}

}  // namespace
}  // namespace kovalane::testing
