/*
 * Turns the argument list into a filled CommandLine, or into one error message, and acts on none
 * of the flags itself. A single left-to-right pass matches each argument against a chain of flag
 * names; a flag that takes a value pulls it from the next argument, and the small number parsers
 * below accept it only if the whole text is a number. Once the pass is over, a few checks refuse
 * combinations that contradict each other, whatever order they were typed in. The result is
 * gathered in a local object and handed over at the very end, so the caller's object changes only
 * on success.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/input/Key.h"

namespace kv {
namespace {

// Succeeds only when the whole string is one decimal number. from_chars stops at the first
// character it can't use, so "12x" leaves ptr short of end and fails. Leading spaces and a leading
// "+" are refused too, and a number too large for long long comes back as an error code. On
// failure *out keeps its old value, which the --set and --until branch has to allow for.
bool ParseInt64(const std::string& s, long long* out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && ptr == end && !s.empty();
}

// Takes the full unsigned 64-bit range for seeds. For an unsigned type from_chars doesn't accept a
// minus sign, so "-1" fails instead of wrapping round to a huge seed.
bool ParseUint64(const std::string& s, std::uint64_t* out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && ptr == end && !s.empty();
}

// Unlike the integer parsers this writes *out even when it fails, so callers must test the result
// before using the number.
bool ParseDouble(const std::string& s, double* out) {
    // Needed because strtod on an empty string converts nothing and leaves end at the start, which
    // here is also the end: the test below would pass it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    // The isfinite test refuses "inf" and "nan", which strtod reads as valid numbers, and also
    // "1e999", which overflows to infinity. Range checks in the callers can therefore rely on
    // ordinary comparisons.
    return end == s.c_str() + s.size() && std::isfinite(*out);
}

// Only a double dash marks a flag. "-5" counts as a value, so a negative number reaches its own
// range check and gets that message. An empty string is fine to pass: its first character is the
// terminator, and the second is then not read.
bool IsFlag(const char* s) {
    return s[0] == '-' && s[1] == '-';
}

}  // namespace

// The limits and defaults in this text are typed by hand. A change to a range in ParseCommandLine,
// or to the default size in CommandLine, has to be repeated here.
std::string CommandLineHelp() {
    return "usage: kovalane [flags]\n"
           "  --help                 show this text\n"
           "  --headless             no window and no sound: null backends, fixed 1/60 s frames\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of game time\n"
           "  --soak-every S         (headless) print a soak sample every S seconds of game time:\n"
           "                         objects, tweens, routines, colliders, memory, warnings\n"
           "  --scene NAME           start in this scene instead of the launch scene\n"
           "  --seed N               seed of the random service (same seed, same run)\n"
           "  --data-dir DIR         where the profile and the log live\n"
           "                         (default $XDG_DATA_HOME/kovalane or ~/.local/share/kovalane)\n"
           "  --size WxH             screen size in pixels (default 1280x800)\n"
           "  --scenario FILE...     run scenario files or directories headless and report\n"
           "  --validate [DIR]       check every content file (default: the content directory)\n"
           "  --dump-prefs           print the stored profile as one JSON object and exit\n"
           "  --screenshot FILE      write a PNG of the last frame (with --frames N; not "
           "headless)\n"
           "  --fullscreen           start in fullscreen (Alt+Enter or F11 toggles)\n"
           "  --no-vsync             do not wait for the display between frames\n"
           "  --render-scale S       draw the 3D view at S (0.5 to 1.0) of the window size\n"
           "  --bench-frames N       run N frames and print frame-time figures\n"
           "  --no-ads               never show interstitial adverts\n"
           "  --fixed-frames         in a window, advance the game 1/60 s per frame (reproducible "
           "runs)\n"
           "  --record FILE          write a recording of this run (seed, scene, every input) to "
           "FILE\n"
           "  --replay FILE          play a recording back (headless or in the window) and print\n"
           "                         the hash of the final game state\n"
           "  --click X,Y,FRAME      (testing) click the window at X,Y (pixels, origin bottom "
           "left)\n"
           "                         at frame FRAME, through the window's own event queue\n"
           "  --key NAME,FRAME       (testing) tap the key NAME (\"F1\", \"Escape\") at frame "
           "FRAME the same way\n"
           "  --set TARGET=VALUE,FRAME\n"
           "                         (testing) set a value at frame FRAME as a scenario's \"set\" "
           "does\n"
           "  --until TARGET=VALUE[,N]\n"
           "                         (testing) end the run N frames after TARGET first equals "
           "VALUE\n"
           "                         (exit code 1 if it never does before --frames)\n"
           "  --autopilot[=MODE]     the autopilot drives the player's train through the "
           "controls;\n"
           "                         MODE normal (default) or reckless (ignores limits and "
           "signals);\n"
           "                         a headless run then also prints a JSON line of the drive\n"
           "  --level N              career level number (1 to 10) before the first scene\n"
           "  --train N              drive train N (0 to 6) instead of the garage's choice\n";
}

// When a flag is repeated, the last single value wins, while --click, --key, --set and --scenario
// add to their lists.
bool ParseCommandLine(int argc, char** argv, CommandLine* out, std::string* error) {
    CommandLine cl;
    // Fetches the value that follows a flag. The index is taken by reference because a successful
    // fetch moves it onto the value, so the main loop doesn't then read that value as a flag.
    auto need = [&](int& i, const char* flag, std::string* value) {
        // With "--scene --headless" the second word is a flag, so the error is a missing value
        // rather than a scene called "--headless".
        if (i + 1 >= argc || IsFlag(argv[i + 1])) {
            *error = std::string(flag) + " needs a value";
            return false;
        }
        // An empty value is a mistake (an unset shell variable, say), never a
        // choice: "--data-dir ''" would otherwise mean the real home.
        if (argv[i + 1][0] == '\0') {
            *error = std::string(flag) + ": the value is empty";
            return false;
        }
        *value = argv[++i];
        return true;
    };
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string v;
        // Help only sets a field and parsing goes on, so "--help" followed by an unknown flag
        // still ends in an error.
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--frames") {
            long long n;
            if (!need(i, "--frames", &v)) return false;
            // The order matters: n has no value until the parse succeeds, and the || stops before
            // reading it otherwise. Zero frames is accepted.
            if (!ParseInt64(v, &n) || n < 0) {
                *error = "--frames: not a frame count: " + v;
                return false;
            }
            cl.frames = n;
        } else if (arg == "--seconds") {
            double s;
            if (!need(i, "--seconds", &v)) return false;
            if (!ParseDouble(v, &s) || s < 0) {
                *error = "--seconds: not a number of seconds: " + v;
                return false;
            }
            cl.seconds = s;
        } else if (arg == "--soak-every") {
            double s;
            if (!need(i, "--soak-every", &v)) return false;
            if (!ParseDouble(v, &s) || !(s > 0)) {
                *error = "--soak-every: expected a number of seconds above 0, got " + v;
                return false;
            }
            cl.soakEvery = s;
        } else if (arg == "--scene") {
            // The name isn't looked up here; Engine::StartScene refuses one the content doesn't
            // have.
            if (!need(i, "--scene", &cl.scene)) return false;
        } else if (arg == "--seed") {
            std::uint64_t s;
            if (!need(i, "--seed", &v)) return false;
            if (!ParseUint64(v, &s)) {
                *error = "--seed: not a whole number: " + v;
                return false;
            }
            cl.seed = s;
        } else if (arg == "--data-dir") {
            if (!need(i, "--data-dir", &cl.dataDir)) return false;
        } else if (arg == "--size") {
            if (!need(i, "--size", &v)) return false;
            // "800x600" splits at index 3 into "800" and "600". "800x" leaves an empty height and
            // "1x2x3" a height of "2x3", and both fail to parse.
            auto x = v.find('x');
            long long w, h;
            if (x == std::string::npos || !ParseInt64(v.substr(0, x), &w) ||
                !ParseInt64(v.substr(x + 1), &h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                *error = "--size: expected WxH between 64 and 16384, got " + v;
                return false;
            }
            cl.width = static_cast<int>(w);
            cl.height = static_cast<int>(h);
            // Lets a reader of the result tell a requested 1280x800 from the default of the same
            // size.
            cl.sizeGiven = true;
        } else if (arg == "--screenshot") {
            if (!need(i, "--screenshot", &cl.screenshot)) return false;
        } else if (arg == "--click") {
            if (!need(i, "--click", &v)) return false;
            long long x, y, f;
            // For "10,20,5" c1 is 2 and c2 is 5, so the middle part starts at 3 and is 5 - 2 - 1 =
            // 2 characters long: "20". A further comma stays in the last part, which then fails to
            // parse as a frame.
            const auto c1 = v.find(','), c2 = v.find(',', c1 == std::string::npos ? 0 : c1 + 1);
            if (c1 == std::string::npos || c2 == std::string::npos ||
                !ParseInt64(v.substr(0, c1), &x) ||
                !ParseInt64(v.substr(c1 + 1, c2 - c1 - 1), &y) ||
                !ParseInt64(v.substr(c2 + 1), &f) || x < 0 || y < 0 || f < 0 || x > 16384 ||
                y > 16384) {
                *error = "--click: expected X,Y,FRAME (whole numbers), got " + v;
                return false;
            }
            cl.clicks.push_back({static_cast<int>(x), static_cast<int>(y), f});
        } else if (arg == "--key") {
            if (!need(i, "--key", &v)) return false;
            // Splits at the last comma, so "F1,30" gives the name "F1" and frame 30; an earlier
            // comma would stay in the name for KeyFromName to judge.
            const auto comma = v.rfind(',');
            long long f = -1;
            if (comma == std::string::npos || KeyFromName(v.substr(0, comma)) == Key::Unknown ||
                !ParseInt64(v.substr(comma + 1), &f) || f < 0) {
                *error =
                    "--key: expected NAME,FRAME (a key name as in config.json, a whole number), "
                    "got " +
                    v;
                return false;
            }
            cl.keys.push_back({v.substr(0, comma), f});
        } else if (arg == "--set" || arg == "--until") {
            if (!need(i, arg.c_str(), &v)) return false;
            const bool set = arg == "--set";
            // The first "=" ends the target, so the value may contain more of them.
            const auto eq = v.find('=');
            std::string rest = eq == std::string::npos ? std::string() : v.substr(eq + 1);
            // This start value decides whether the number is optional. Without a comma f keeps it:
            // -1 makes --set fail the check below, while 0 lets --until end as soon as the value
            // holds.
            long long f = set ? -1 : 0;
            if (const auto comma = rest.rfind(','); comma != std::string::npos) {
                // A failed parse leaves f as it was, which for --until is an acceptable 0, so it
                // is forced to -1 to have "T=3,x" refused. The text after the last comma is always
                // taken as the number: a value with its own commas, such as [1,2], must be
                // followed by one, as in "T=[1,2],0".
                if (!ParseInt64(rest.substr(comma + 1), &f)) f = -1;
                rest.resize(comma);
            }
            if (eq == std::string::npos || eq == 0 || rest.empty() || f < 0) {
                *error = arg + ": expected TARGET=VALUE" + (set ? ",FRAME" : "[,FRAMES]") +
                         " (a scenario target, a value, a whole number), got " + v;
                return false;
            }
            if (set)
                cl.sets.push_back({v.substr(0, eq), rest, f});
            else
                cl.until = CommandLine::Until{v.substr(0, eq), rest, f};
        } else if (arg == "--record") {
            if (!need(i, "--record", &cl.recordFile)) return false;
        } else if (arg == "--replay") {
            if (!need(i, "--replay", &cl.replayFile)) return false;
        } else if (arg == "--fixed-frames") {
            cl.fixedFrames = true;
        } else if (arg == "--no-ads") {
            cl.noAds = true;
        } else if (arg == "--fullscreen") {
            cl.fullscreen = true;
        } else if (arg == "--no-vsync") {
            cl.vsync = false;
        } else if (arg == "--render-scale") {
            double s;
            if (!need(i, "--render-scale", &v)) return false;
            if (!ParseDouble(v, &s) || s < 0.5 || s > 1.0) {
                *error = "--render-scale: expected a number from 0.5 to 1.0, got " + v;
                return false;
            }
            cl.renderScale = s;
        } else if (arg == "--bench-frames") {
            long long n;
            if (!need(i, "--bench-frames", &v)) return false;
            // Zero is refused here, though --frames allows it.
            if (!ParseInt64(v, &n) || n <= 0) {
                *error = "--bench-frames: not a frame count: " + v;
                return false;
            }
            cl.benchFrames = n;
        } else if (arg == "--scenario") {
            // Takes every argument up to the next one starting with "--", so other flags must come
            // before --scenario or start with a double dash.
            while (i + 1 < argc && !IsFlag(argv[i + 1])) {
                if (argv[i + 1][0] == '\0') {
                    *error = "--scenario: a file name is empty";
                    return false;
                }
                cl.scenarios.push_back(argv[++i]);
            }
            if (cl.scenarios.empty()) {
                *error = "--scenario needs at least one file or directory";
                return false;
            }
        } else if (arg == "--validate") {
            cl.validate = true;
            // The folder is optional, so a missing one is no error, and a plain word after
            // --validate is always taken as the folder.
            if (i + 1 < argc && !IsFlag(argv[i + 1])) {
                if (argv[i + 1][0] == '\0') {
                    *error = "--validate: the folder name is empty";
                    return false;
                }
                cl.validateDir = argv[++i];
            }
        } else if (arg == "--autopilot" || arg.rfind("--autopilot=", 0) == 0) {
            // 12 is the length of "--autopilot=". The mode must be joined on with "=": in
            // "--autopilot reckless" the second word is read as a flag of its own and refused as
            // unknown.
            const std::string mode = arg == "--autopilot" ? "normal" : arg.substr(12);
            if (mode != "normal" && mode != "reckless") {
                *error = "--autopilot: expected normal or reckless, got " + mode;
                return false;
            }
            cl.autopilot = mode;
        } else if (arg == "--level" || arg == "--train") {
            // A number in a small range: a career level, or a train to drive.
            const bool level = arg == "--level";
            // The same two bounds feed the check and its message. Level 0 is refused but train 0
            // is valid.
            const long long lo = level ? 1 : 0, hi = level ? 10 : 6;
            long long n;
            if (!need(i, arg.c_str(), &v)) return false;
            if (!ParseInt64(v, &n) || n < lo || n > hi) {
                *error = arg + ": expected a " + (level ? "level" : "train") + " number from " +
                         std::to_string(lo) + " to " + std::to_string(hi) + ", got " + v;
                return false;
            }
            (level ? cl.level : cl.train) = static_cast<int>(n);
        } else if (arg == "--dump-prefs") {
            cl.dumpPrefs = true;
        } else {
            *error = "unknown flag: " + arg;
            // Stray words that no flag has claimed end up here as well.
            return false;
        }
    }
    if (cl.headless && !cl.screenshot.empty()) {
        // A headless run draws nothing, so there would be no picture to write.
        *error =
            "--screenshot needs a window and --headless has none (with no display, "
            "SDL_VIDEODRIVER=offscreen draws the window without one)";
        return false;
    }
    if (!cl.recordFile.empty() && !cl.replayFile.empty()) {
        *error = "--record and --replay cannot be used together";
        return false;
    }
    // The check above has ruled out both files being set, so exactly one is, and testing
    // recordFile is enough to name the right flag.
    if ((!cl.recordFile.empty() || !cl.replayFile.empty()) && !cl.scenarios.empty()) {
        *error = std::string(cl.recordFile.empty() ? "--replay" : "--record") +
                 ": a scenario is a script already; record or replay a played run instead";
        return false;
    }
    // cl.seed is an optional, tested for being present and not for its value, so "--seed 0"
    // conflicts as well.
    if (!cl.replayFile.empty() && (!cl.scene.empty() || cl.seed)) {
        *error = "--replay: the recording names its own scene and seed (drop --scene and --seed)";
        return false;
    }
    *out = std::move(cl);
    return true;
}

}  // namespace kv
