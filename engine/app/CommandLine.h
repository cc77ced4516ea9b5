#pragma once
// The program's flags. Parsing checks every value where it enters: an unknown
// flag or a bad value is one line naming it and exit code 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<double> soakEvery;  // headless: a soak sample line every this many game seconds
    std::string scene;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::vector<std::string> scenarios;
    bool validate = false;
    std::string validateDir;  // empty = the content directory
    bool dumpPrefs = false;
    int width = 1280;
    int height = 800;
    bool sizeGiven = false;
    // Window and renderer.
    std::string screenshot;  // write a PNG of the last frame here
    bool fullscreen = false;
    bool vsync = true;
    std::optional<double> renderScale;  // 0.5 .. 1.0
    std::optional<long long> benchFrames;
    bool noAds = false;
    bool fixedFrames = false;  // a window run advances 1/60 s per frame, whatever the real time
    std::string recordFile;    // --record: write the run's recording here when it ends
    std::string replayFile;    // --replay: play this recording and print the state hash
    // Testing aid: mouse clicks pushed into the window's event queue at a frame,
    // in window pixels with the origin at the bottom left.
    struct Click {
        int x = 0, y = 0;
        long long frame = 0;
    };
    std::vector<Click> clicks;
    // Testing aid: a key tapped at a frame (down there, up two frames later),
    // through the window's event queue as a player's keyboard is.
    struct KeyTap {
        std::string name;  // as in config.json ("F1", "Escape")
        long long frame = 0;
    };
    std::vector<KeyTap> keys;
    // Testing aids for the pictures of moments no key reaches: a value set at a
    // frame, as a scenario's "set" step sets it ("global.mCameraMode",
    // "GameTimerHandler.mf_LevelCompleteTimer"), and a run that ends a number
    // of frames after a value first holds what is asked (the station stop, a
    // tunnel, the failure), so its --screenshot shows that moment wherever the
    // line puts it.
    struct FieldSet {
        std::string target;  // a scenario target
        std::string value;   // JSON (3, true, "x"), or else a plain name
        long long frame = 0;
    };
    std::vector<FieldSet> sets;
    struct Until {
        std::string target, value;
        long long after = 0;  // frames to run on once the value holds
    };
    std::optional<Until> until;
    // Driving aids the game reads through its launch hook (engine/app/Application.h).
    std::string autopilot;     // "", "normal" or "reckless"
    std::optional<int> level;  // career level number 1..10 set before the first scene
    std::optional<int> train;  // train number 0..6 driven instead of the garage's choice
};

/// Fills `out`; on a bad command line returns false with a one-line message.
bool ParseCommandLine(int argc, char** argv, CommandLine* out, std::string* error);

/// The --help text.
std::string CommandLineHelp();

}  // namespace kv
