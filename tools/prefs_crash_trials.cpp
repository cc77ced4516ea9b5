// prefs_crash_trials: the long run of the profile's crash test, by hand.
//
//     prefs_crash_trials [--trials N] [--dir D] [--seed S]
//
// Each trial starts a writer that counts a key up in D/profile.db, kills it
// with SIGKILL at a seeded moment (while it starts, or a few saved writes in)
// and reopens the profile. A trial is judged on what the player would see:
// "lost" counts acknowledged writes missing after the kill (the counter read
// back is below the last value the writer was told was saved); "corrupt"
// counts trials after which the profile did not reopen cleanly, was moved
// aside, or held a value no write could have left. Without --dir it works in
// a fresh directory under the system temp directory and removes it after.
// The exit status is 0 only when nothing was lost or corrupt and every
// trial ran as planned.

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceCrashTrial.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    long long trials = 10000;
    fs::path dir;
    std::uint64_t seed = 1;
};

bool ParseNumber(std::string_view text, long long* out) {
    if (text.empty()) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > (INT64_MAX - 9) / 10) return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}

bool ParseArguments(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") return false;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "prefs_crash_trials: %s needs a value\n", argv[i]);
            return false;
        }
        const std::string_view value = argv[++i];
        long long number = 0;
        if (flag == "--trials" && ParseNumber(value, &number) && number > 0) {
            options->trials = number;
        } else if (flag == "--seed" && ParseNumber(value, &number)) {
            options->seed = std::uint64_t(number);
        } else if (flag == "--dir" && !value.empty()) {
            options->dir = fs::path(value);
        } else {
            std::fprintf(stderr, "prefs_crash_trials: bad argument %s %s\n", argv[i - 1], argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, &options)) {
        std::fprintf(stderr, "usage: prefs_crash_trials [--trials N] [--dir D] [--seed S]\n");
        return 2;
    }
    bool removeDir = false;
    if (options.dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "kv-crash-trials-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("prefs_crash_trials: mkdtemp");
            return 2;
        }
        options.dir = pattern;
        removeDir = true;
    }
    std::printf("crash trials in %s, seed %llu\n", options.dir.c_str(),
                static_cast<unsigned long long>(options.seed));

    kv::Random random(options.seed);
    long long acknowledged = 0, lost = 0, corrupt = 0, harness = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long trial = 1; trial <= options.trials; ++trial) {
        // As in the crash test: one kill in four while the writer starts up,
        // the rest a few saved writes in.
        const int writes = random.Range(0, 4) == 0 ? 0 : random.Range(1, 6);
        const int delay = random.Range(0, writes == 0 ? 4000 : 1500);
        const kv::PreferenceCrashTrialResult r =
            kv::RunPreferenceCrashTrial(options.dir, delay, writes);
        acknowledged += r.acknowledgedWrites;
        const bool wasLost = r.valueAfter < r.lastAcknowledged;
        const bool wasCorrupt =
            !r.reopenedCleanly || r.valueAfter > r.lastAcknowledged + 1 || !r.acknowledgedInOrder;
        const bool wasHarness = !r.started || !r.killedBySignal;
        if (wasLost) lost += r.lastAcknowledged - r.valueAfter;
        corrupt += wasCorrupt;
        harness += wasHarness;
        if (wasLost || wasCorrupt || wasHarness) {
            std::printf(
                "trial %lld (kill %d us after %d writes): before %d, acknowledged %d up to %d, "
                "after %d%s%s\n",
                trial, delay, writes, r.valueBefore, r.acknowledgedWrites, r.lastAcknowledged,
                r.valueAfter, r.problem.empty() ? "" : ": ", r.problem.c_str());
        }
        if (trial % 500 == 0) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf(
                "%lld / %lld trials, %lld writes acknowledged, %lld lost, %lld corrupt (%.0f s)\n",
                trial, options.trials, acknowledged, lost, corrupt, seconds);
            std::fflush(stdout);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (harness > 0) std::printf("%lld trials did not run as planned (see above)\n", harness);
    std::printf("%lld trials, %lld writes acknowledged, %lld lost, %lld corrupt\n", options.trials,
                acknowledged, lost, corrupt);
    std::printf("took %.1f s\n", seconds);
    if (removeDir) {
        std::error_code ec;
        fs::remove_all(options.dir, ec);
    }
    return lost == 0 && corrupt == 0 && harness == 0 ? 0 : 1;
}
