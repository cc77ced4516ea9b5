// Without a sound card the game says so in one line of its own; the sound
// libraries' own complaints stay unprinted unless the player asked OpenAL Soft
// for them with ALSOFT_LOGLEVEL.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/audio/internal/OpenAlAudioSystem.h"
#include "support/RunProgram.h"

namespace kv::testing {
namespace {
namespace fs = std::filesystem;

// The stderr lines that start with `prefix`.
int LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST(QuietSoundLibraries, SetsOpenAlsLogLevelOnlyWhenThePlayerDidNot) {
    const char* before = std::getenv("ALSOFT_LOGLEVEL");
    const std::string saved = before ? before : "";
    unsetenv("ALSOFT_LOGLEVEL");
    EXPECT_TRUE(OpenAlAudioSystem::QuietenSoundLibraries());
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "0");
    setenv("ALSOFT_LOGLEVEL", "3", 1);
    EXPECT_FALSE(OpenAlAudioSystem::QuietenSoundLibraries());
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "3");
    before ? setenv("ALSOFT_LOGLEVEL", saved.c_str(), 1) : unsetenv("ALSOFT_LOGLEVEL");
}

TEST(QuietSoundLibraries, AWindowRunPrintsOnlyItsOwnLineAboutTheSound) {
    const std::string dir = MakeTempDir();
    auto run = [&](const std::string& logLevel) {
        return RunProgram({KovalanePath(), "--frames", "3", "--data-dir", dir + "/data"},
                          {{"SDL_VIDEODRIVER", "offscreen"},
                           {"ALSOFT_LOGLEVEL", logLevel},
                           // The software GL driver keeps a few blocks for the process's
                           // life; our own code is leak-checked by the other tests.
                           {"ASAN_OPTIONS", "detect_leaks=0"}});
    };
    const ProgramResult quiet = run("");
    if (quiet.exitCode == 3) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no GL on this machine: " << quiet.err;
    }
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(LinesStartingWith(quiet.err, "ALSA lib"), 0) << quiet.err;
    EXPECT_EQ(LinesStartingWith(quiet.err, "AL lib"), 0) << quiet.err;
    EXPECT_EQ(LinesStartingWith(quiet.err, "[ALSOFT]"), 0) << quiet.err;
    const bool silent = quiet.err.find("audio: no sound device") != std::string::npos;
    if (!silent) {
        fs::remove_all(dir);
        GTEST_SKIP() << "this machine has a sound device: nothing to complain about";
    }
    // The player's own log level keeps OpenAL Soft talking.
    const ProgramResult told = run("1");
    EXPECT_GE(LinesStartingWith(told.err, "AL lib") + LinesStartingWith(told.err, "[ALSOFT]"), 1)
        << told.err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kv::testing
