// Killing the game at any moment must never cost the player a value the game
// already saw saved: a writer process counts a key up and reports each SetInt
// that returned, and is killed with SIGKILL at seeded random moments (before
// it opened the file, while it opens it, mid-write, between writes). After
// each kill the profile holds the last reported value, or the one write that
// may have reached the disk just before its report, and reopens as it is.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PrefsTestSupport.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceCrashTrial.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Each trial forks a sanitized process, several times slower to start and write.
constexpr int kTrials = 150;
constexpr int kStartupMicroseconds = 15000;
#else
constexpr int kTrials = 300;
constexpr int kStartupMicroseconds = 4000;
#endif
// A write with a full sync takes a fraction of a millisecond here; a kill up to
// this long after a report lands anywhere in the next few writes.
constexpr int kAmongWritesMicroseconds = 1500;
constexpr std::uint64_t kSeed = 20261223;

std::string Describe(int trial, int writes, int delay, const PreferenceCrashTrialResult& r) {
    return "trial " + std::to_string(trial) + " (seed " + std::to_string(kSeed) + ", kill " +
           std::to_string(delay) + " us after " + std::to_string(writes) + " writes): before " +
           std::to_string(r.valueBefore) + ", " + std::to_string(r.acknowledgedWrites) +
           " acknowledged up to " + std::to_string(r.lastAcknowledged) + ", after " +
           std::to_string(r.valueAfter) + (r.problem.empty() ? "" : "; " + r.problem);
}

TEST(PreferenceCrash, AKilledWriterNeverLosesAnAcknowledgedValue) {
    TempDir dir;
    Random random(kSeed);
    int previousAfter = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        // One trial in four kills the writer while it starts and opens the file;
        // the others wait for a few of its writes first.
        const int writes = random.Range(0, 4) == 0 ? 0 : random.Range(1, 6);
        const int delay =
            random.Range(0, writes == 0 ? kStartupMicroseconds : kAmongWritesMicroseconds);
        const PreferenceCrashTrialResult r = RunPreferenceCrashTrial(dir.path(), delay, writes);
        const std::string what = Describe(trial, writes, delay, r);
        ASSERT_TRUE(r.started) << what;
        ASSERT_TRUE(r.killedBySignal) << what;
        ASSERT_GE(r.acknowledgedWrites, writes) << what;
        ASSERT_EQ(r.valueBefore, previousAfter) << what;  // each trial starts where the last ended
        ASSERT_TRUE(r.acknowledgedInOrder) << what;
        ASSERT_GE(r.valueAfter, r.lastAcknowledged) << "an acknowledged write was lost: " << what;
        ASSERT_LE(r.valueAfter, r.lastAcknowledged + 1) << what;
        ASSERT_TRUE(r.reopenedCleanly) << what;
        previousAfter = r.valueAfter;
    }
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(store->IsSaving()) << store->SaveProblem();
    EXPECT_EQ(store->GetInt(kPreferenceCrashTrialKey), previousAfter);
}

TEST(PreferenceCrash, AWriterThatCannotSaveIsReportedNotPassed) {
    // The harness must not mistake a writer that stopped on a failed save for a
    // clean kill; otherwise the trials above could pass without writing at all.
    TempDir dir;
    PreferenceStore::Open(dir.path())->SetInt(kPreferenceCrashTrialKey, 5);
    PreferenceCrashTrialResult r;
    {
        ScopedWriteFailure diskFull;  // the forked writer inherits the full disk
        r = RunPreferenceCrashTrial(dir.path(), 300000);
    }
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.killedBySignal);
    EXPECT_EQ(r.acknowledgedWrites, 0);
    EXPECT_EQ(r.valueAfter, 5);
    EXPECT_NE(r.problem.find("stopped by itself"), std::string::npos) << r.problem;
}

}  // namespace
}  // namespace kv::test
