// Pulling the plug on a run: the real game drives the endless line on the
// autopilot, is killed with SIGKILL at a random moment, and starts again on the
// same profile. Whatever moment the kill hits, the profile must read as the
// player last saw it: the coin balance never below the last one on screen
// (the HUD shows the stored balance, so that is the last one the store had
// committed before the kill), the bought trains and the earned stars all there,
// and a store that opens clean without being moved aside.
//
// KV_KILL_TRIALS sets the number of kills (a thousand by hand); the suite runs
// a few dozen. Kill moments come from a fixed seed; which frame they land on
// depends on the machine, which is the point.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOwnedTrains = "1#0#1#0#0#1#0";
constexpr const char* kStarsKey = "StarsGainedInEachLevel1";
constexpr int kStars = 3;
constexpr int kStartCoins = 5000;

struct ProfileRead {
    bool opened = false;
    std::string integrity;
    std::optional<int> coins;
    std::string trains;
    std::optional<int> stars;
};

// Reads the profile without our store code, read-only, so it can run beside the
// game and never changes the file it judges.
ProfileRead ReadProfile(const fs::path& file) {
    ProfileRead r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return r;
    }
    sqlite3_busy_timeout(db, 2000);
    r.opened = true;
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        r.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    });
    each("SELECT key, value FROM preferences", [&](sqlite3_stmt* st) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (key == "totalCoins") r.coins = sqlite3_column_int(st, 1);
        if (key == "TRAINS") r.trains = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (key == kStarsKey) r.stars = sqlite3_column_int(st, 1);
    });
    sqlite3_close(db);
    return r;
}

bool AnythingMovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

pid_t StartRun(const fs::path& dataDir, int seed) {
    const std::string bin = kv::testing::KovalanePath();
    const std::vector<std::string> argv = {bin,
                                           "--headless",
                                           "--scene",
                                           "FreeMode-Unlimited",
                                           "--autopilot",
                                           "--seconds",
                                           "36000",
                                           "--seed",
                                           std::to_string(seed),
                                           "--data-dir",
                                           dataDir.string()};
    pid_t pid = fork();
    if (pid == 0) {
        // The run's chatter is not the test's business.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        unsetenv("DISPLAY");
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The sanitizer build runs the game several times slower; its kills come later
// (so a run still gets as far as its first reward) and fewer of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 8;
#else
constexpr int kSlowdown = 1;
#endif

int Trials() {
    if (const char* n = std::getenv("KV_KILL_TRIALS")) {
        const int v = std::atoi(n);
        if (v > 0) return v;
    }
    return 24 / kSlowdown + 8;
}

TEST(KillDuringPlay, TheProfileAlwaysReadsAsThePlayerLastSawIt) {
    const fs::path dir = kv::testing::MakeTempDir();
    ASSERT_FALSE(dir.empty());
    {
        // A player with history: coins, three bought trains, stars on level 1.
        auto store = kv::PreferenceStore::Open(dir);
        ASSERT_TRUE(store->IsSaving()) << store->SaveProblem();
        store->SetInt("totalCoins", kStartCoins);
        store->SetString("TRAINS", kOwnedTrains);
        store->SetInt(kStarsKey, kStars);
    }
    const fs::path file = dir / "profile.db";
    kv::Random moments(20261223);
    int lastSeen = kStartCoins;
    int grew = 0;
    const int trials = Trials();
    for (int t = 0; t < trials; ++t) {
        SCOPED_TRACE("kill " + std::to_string(t + 1) + " of " + std::to_string(trials));
        const pid_t pid = StartRun(dir, t + 1);
        ASSERT_GT(pid, 0);
        // Watch the balance as the screen shows it until the kill moment.
        const auto killAt = std::chrono::steady_clock::now() +
                            std::chrono::milliseconds(moments.Range(50, 1500) * kSlowdown);
        while (std::chrono::steady_clock::now() < killAt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(moments.Range(5, 60)));
            const ProfileRead live = ReadProfile(file);
            if (live.coins) {
                if (*live.coins > lastSeen) ++grew;
                lastSeen = *live.coins;
            }
        }
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        waitpid(pid, &status, 0);
        // A run that ended on its own before the kill is a broken test, not a pass.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself with status " << status;

        const ProfileRead after = ReadProfile(file);
        ASSERT_TRUE(after.opened);
        EXPECT_EQ(after.integrity, "ok");
        ASSERT_TRUE(after.coins.has_value());
        EXPECT_GE(*after.coins, lastSeen);
        lastSeen = *after.coins;
        EXPECT_EQ(after.trains, kOwnedTrains);
        EXPECT_EQ(after.stars, std::optional<int>(kStars));
        EXPECT_FALSE(AnythingMovedAside(dir));
        if (HasFatalFailure() || HasFailure()) break;
    }
    // The trials mean something only if the runs earned while they were killed.
    EXPECT_GT(grew, 0) << "no run raised the balance before its kill";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
