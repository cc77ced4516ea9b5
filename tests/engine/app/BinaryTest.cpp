// The real program from the outside: flags, exit codes, the first-start
// profile, a damaged profile, and scenario results.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/prefs/PreferenceStore.h"
#include "support/RunProgram.h"

namespace kv::testing {
namespace {
namespace fs = std::filesystem;

// Gives each test a temporary folder of its own and removes it afterwards, even when an
// expectation failed, so no profile or log carries over from one test to the next.
class Binary : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir(); }
    void TearDown() override { fs::remove_all(dir_); }
    // Puts the program's path in front of the arguments and blanks both display variables, so a
    // run that wrongly tries to open a window finds no desktop to open it on.
    ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), KovalanePath());
        return RunProgram(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    }
    std::string dir_;
};

// Counts newline characters, so a last line without one is not counted: a result of 1 means one
// line that is properly ended.
int Lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST_F(Binary, HelpListsEveryFlag) {
    ProgramResult r = Run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // A plain text search in the help output. A new flag is not checked until it is added to this
    // list.
    for (const char* flag :
         {"--headless", "--frames", "--seconds", "--scene", "--seed", "--data-dir", "--scenario",
          "--validate", "--dump-prefs", "--size", "--screenshot"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

// Covers an unknown flag, values of the wrong kind or range, a missing value and an unknown scene.
// The message must be a single line that names the flag at fault.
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
        // The scene case starts with --headless, which is not the flag at fault, so there the
        // message has to name --scene instead.
        EXPECT_NE(r.err.find(args[0] == "--headless" ? "--scene" : args[0]), std::string::npos)
            << r.err;
    }
}

// The two flags are given in both orders, since the refusal must not depend on which is parsed
// first. The replay case names a file that was never made: the message must still be about the
// flags, so the conflict has to be found before the file matters.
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

// The dump is a second process, so it can only show what the first run wrote to disk. The
// assertions stop the test early, as a dump after a failed run would tell nothing.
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
        // The inner block closes the stream, so the bytes are on disk before the program starts.
        std::ofstream f(fs::path(dir_) / "profile.db");
        f << "this is not a database, just bytes that a crash left behind\n";
    }
    ProgramResult run = Run({"--headless", "--frames", "3", "--data-dir", dir_});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    bool movedAside = false;
    // Searching backwards from position 0 makes this a "starts with" test; what follows the prefix
    // is left open.
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().rfind("profile.db.corrupt-", 0) == 0) movedAside = true;
    EXPECT_TRUE(movedAside);
    // A new profile with the first-start value must have taken the damaged one's place.
    ProgramResult dump = Run({"--dump-prefs", "--data-dir", dir_});
    EXPECT_NE(dump.out.find("\"TRAINS\":\"1#0#0#0#0#0#0\""), std::string::npos) << dump.out;
}

// The three outcomes have separate codes: 0 for a pass, 1 for a failed expectation, 2 for a
// scenario that cannot be understood. The last case misspells "equals" as "equal", which must not
// pass as a step without a condition.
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
        // Opening truncates the file, so each case replaces the one before, and the temporary
        // stream closes at the end of the statement.
        std::ofstream(file) << c.body;
        ProgramResult r = Run({"--headless", "--scenario", file.string()});
        EXPECT_EQ(r.exitCode, c.code) << r.out << r.err;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
        // A malformed scenario is tallied as failed too, so its total is the same as for a failed
        // expectation.
        EXPECT_NE(r.out.find(c.code == 0 ? "1 passed, 0 failed" : "0 passed, 1 failed"),
                  std::string::npos)
            << r.out;
    }
}

// Without a folder the validator checks the program's own content; with one it checks that folder.
// The made-up scene has an unregistered component type, and the output must name both the file and
// the type for an author to find it.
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

// ---- values from outside that used to slip through ----

TEST_F(Binary, AnEmptyFlagValueIsRefused) {
    // "--data-dir ''" (an unset variable in a script) used to mean the real home.
    const std::vector<std::vector<std::string>> cases = {
        {"--data-dir", ""}, {"--record", ""},   {"--scene", ""},     {"--replay", ""},
        {"--scenario", ""}, {"--validate", ""}, {"--screenshot", ""}};
    for (const auto& args : cases) {
        std::vector<std::string> all = {"--headless", "--frames", "1"};
        // The harmless flags come first, so if an empty value were accepted the run would still be
        // headless and one frame long.
        all.insert(all.end(), args.begin(), args.end());
        ProgramResult r = Run(all);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << r.err;
        EXPECT_EQ(Lines(r.err), 1) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
        // Needed for --screenshot above all, which is refused beside --headless anyway: this shows
        // that the empty value was the reason.
        EXPECT_NE(r.err.find("empty"), std::string::npos) << r.err;
    }
}

// The scene name holds terminal control sequences, one that sets the window title and one that
// clears the screen. The error message repeats the name, so it must spell out the escape byte.
TEST_F(Binary, TextFromOutsideReachesTheTerminalEscaped) {
    ProgramResult r = Run(
        {"--headless", "--scene", "\x1b]0;owned\x07\x1b[2J", "--frames", "1", "--data-dir", dir_});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "an escape sequence reached the terminal";
    // The doubled backslash looks for the four visible characters, which shows that the name was
    // escaped and not simply dropped.
    EXPECT_NE(r.err.find("\\x1b[2J"), std::string::npos) << r.err;
}

TEST_F(Binary, ABrokenOrMissingSceneListIsNamed) {
    std::ofstream(fs::path(dir_) / "scenes.json") << R"({"scenes": )";
    // The first folder holds a scene list cut off in the middle, the second does not exist. Both
    // must give exit code 1 and blame the list, not the scene name, which would send the reader
    // after the wrong cause.
    for (const std::string& content : {dir_, dir_ + "/nowhere"}) {
        ProgramResult r = RunProgram({KovalanePath(), "--headless", "--scene", "Boot", "--frames",
                                      "1", "--data-dir", dir_ + "/data"},
                                     {{"DISPLAY", ""}, {"KOVALANE_CONTENT", content}});
        EXPECT_EQ(r.exitCode, 1) << content << ": " << r.err;
        EXPECT_NE(r.err.find("scenes.json"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("no scene named"), std::string::npos) << r.err;
    }
}

TEST_F(Binary, DumpingTheProfileChangesNothing) {
    // A subfolder that does not exist yet, because the fixture's own folder is already there and
    // could not show whether a dump creates one.
    const fs::path data = fs::path(dir_) / "data";
    ProgramResult fresh = Run({"--dump-prefs", "--data-dir", data.string()});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, "{}\n");
    EXPECT_FALSE(fs::exists(data)) << "a dump made the data folder";

    fs::create_directory(data);
    std::ofstream(data / "profile.db") << "not a database";
    // A game start moves such a file aside, but a dump must only report it.
    ProgramResult damaged = Run({"--dump-prefs", "--data-dir", data.string()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find("profile.db"), std::string::npos) << damaged.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename());
    // Comparing the whole listing also catches a log or any other extra file left behind.
    EXPECT_EQ(names, std::vector<std::string>{"profile.db"}) << "a dump moved or made files";
}

// Two copies on one profile used to lose coins: each loads everything once and
// writes back absolute values over the other's.
TEST_F(Binary, ASecondCopyOnTheSameProfilePlaysWithoutSaving) {
    const fs::path data = fs::path(dir_) / "data";
    // Makes the profile first, so both copies open one that already exists.
    ASSERT_EQ(Run({"--headless", "--frames", "5", "--data-dir", data.string()}).exitCode, 0);
    {
        auto first = PreferenceStore::Open(data);  // the copy already playing
        ASSERT_TRUE(first->IsSaving()) << first->SaveProblem();
        first->SetInt("totalCoins", 221000);
        // Runs while the test still holds the profile open. The second copy must play to its end
        // and say why it does not save.
        ProgramResult second = Run({"--headless", "--scene", "FreeMode-Unlimited", "--seconds", "5",
                                    "--data-dir", data.string()});
        EXPECT_EQ(second.exitCode, 0) << second.err;
        EXPECT_NE(second.out.find("summary:"), std::string::npos) << second.out;
        EXPECT_NE(second.err.find("in use by another copy of the game"), std::string::npos)
            << second.err;
        // Saved after the second copy has ended: 221000 + 500 = 221500. The closing brace then
        // destroys this store, so the check below reads the profile through a new one.
        first->SetInt("totalCoins", first->GetInt("totalCoins") + 500);
    }
    auto after = PreferenceStore::Open(data);
    EXPECT_EQ(after->GetInt("totalCoins"), 221500) << "a coin was lost";
}

// The game's own files are the player's business whatever the umask.
TEST_F(Binary, TheLogFileIsOwnerOnly) {
    const fs::path data = fs::path(dir_) / "data";
    // A umask of 000 removes no permission bits, so owner-only access has to come from the program
    // itself. The exec replaces the shell, which makes the exit code the program's own.
    ProgramResult r = RunProgram(
        {"/bin/sh", "-c", "umask 000; exec \"$0\" --headless --frames 2 --data-dir \"$1\"",
         KovalanePath(), data.string()},
        {{"DISPLAY", ""}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    struct stat st;
    ASSERT_EQ(stat((data / "kovalane.log").c_str(), &st), 0);
    // The mask drops the file type bits and leaves read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Past a file-size limit a write fails as on a full disk: the game plays on.
TEST_F(Binary, AFileSizeLimitDoesNotKillTheGame) {
    const fs::path data = fs::path(dir_) / "data";
    // Crossing this limit raises a signal that by default ends the process, so the program must
    // survive the signal as well as the failed write.
    ProgramResult r = RunProgram(
        {"/bin/sh", "-c", "ulimit -f 8; exec \"$0\" --headless --seconds 3 --data-dir \"$1\"",
         KovalanePath(), data.string()},
        {{"DISPLAY", ""}});
    EXPECT_EQ(r.exitCode, 0) << "killed by the limit: " << r.err;
    // Three seconds at 60 frames each make 180, so the run was not cut short.
    EXPECT_NE(r.out.find("summary: frames=180"), std::string::npos) << r.out;
}

// A closed terminal (SIGHUP) ends a run like SIGTERM: with its summary and its recording.
TEST_F(Binary, AHangUpEndsTheRunWithItsSummaryAndRecording) {
    const fs::path data = fs::path(dir_) / "data";
    const std::string out = dir_ + "/out.txt", rec = dir_ + "/run.json";
    // The soak sample shows the run has reached its frames; then the hang-up.
    const char* script =
        "\"$0\" --headless --scene FreeMode-Unlimited --seconds 100000 --soak-every 1 "
        "--data-dir \"$1\" --record \"$3\" > \"$2\" & pid=$!; n=0; "
        "while ! grep -q objects \"$2\" && [ $n -lt 1200 ]; do sleep 0.05; n=$((n+1)); done; "
        "kill -HUP $pid; wait $pid";
    // The run is far too long to end by itself. The script polls for its first sample at most 1200
    // times, 0.05 seconds apart, so a program that never gets going costs about a minute and not a
    // hang. The final wait passes on the program's exit code, so 0 below means it left normally
    // and was not killed by the signal.
    ProgramResult r = RunProgram({"/bin/sh", "-c", script, KovalanePath(), data.string(), out, rec},
                                 {{"DISPLAY", ""}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("summary:"), std::string::npos) << text;
    EXPECT_NE(text.find("recording: "), std::string::npos) << text;
}

}  // namespace
}  // namespace kv::testing
