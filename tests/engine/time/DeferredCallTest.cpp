// Deferred calls by method name: timing, order, repetition, cancelling and
// what happens to calls whose target or method is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TimeTestHost.h"
#include "engine/core/Log.h"
#include "support/LogSearch.h"

namespace {

using kvtest::TimeFixture;
using Calls = std::vector<std::string>;

// Frames of 1/8 s are exact in binary, so due times land on frame boundaries.
constexpr double kEighth = 0.125;

TEST(DeferredCall, RunsOnceOnTheFrameItIsDue) {
    TimeFixture f;
    auto train = f.host.Add("train", {"Horn"});
    f.scheduler.Invoke(train, "Horn", 0.25);  // made in frame 1, which ends at 0.125
    EXPECT_TRUE(f.scheduler.IsInvoking(train));
    EXPECT_TRUE(f.scheduler.IsInvoking(train, "Horn"));
    EXPECT_EQ(f.scheduler.PendingCallCount(), 1u);
    // The clock now stands at 0.25, which equals the delay. The call still waits, because its
    // delay counts from the end of frame 1 and not from zero.
    f.Frames(2, kEighth);
    EXPECT_TRUE(f.host.calls.empty());
    f.Frame(kEighth);  // 0.375 = 0.125 + 0.25
    EXPECT_EQ(f.host.calls, Calls{"train.Horn"});
    EXPECT_FALSE(f.scheduler.IsInvoking(train));
    EXPECT_EQ(f.scheduler.PendingCallCount(), 0u);
    f.Frames(4, kEighth);
    EXPECT_EQ(f.host.calls.size(), 1u);
}

// A sixtieth is not exact in binary, so the summed clock can land a hair under the due time. The
// scheduler has to allow for that, or the call would slip to frame 63.
TEST(DeferredCall, WholeSecondsAreNotMissedBySixtiethFrames) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Go"});
    f.Frame(1.0 / 60);
    f.scheduler.Invoke(t, "Go", 1.0);  // made in frame 2
    f.Frames(60, 1.0 / 60);
    EXPECT_TRUE(f.host.calls.empty());
    f.Frame(1.0 / 60);  // frame 62 ends one second after frame 2
    EXPECT_EQ(f.host.calls.size(), 1u);
}

TEST(DeferredCall, DueOrderThenSchedulingOrder) {
    TimeFixture f;
    auto a = f.host.Add("a", {"X", "Y"});
    auto b = f.host.Add("b", {"X"});
    f.scheduler.Invoke(a, "X", 0.5);
    f.scheduler.Invoke(b, "X", 0.25);
    f.scheduler.Invoke(a, "Y", 0.25);
    f.scheduler.Invoke(b, "X", 0.5);
    f.scheduler.Invoke(a, "Y", 0.0);
    // Frame 1 only fixes the base at 1.0. The calls fall due at 1.0, 1.25 and 1.5, all inside
    // frame 2, and calls with equal times keep the order they were made in.
    f.Frame(1.0);  // everything comes due in one frame
    f.Frame(1.0);
    EXPECT_EQ(f.host.calls, (Calls{"a.Y", "b.X", "a.Y", "a.X", "b.X"}));
}

TEST(DeferredCall, RepeatingRunsAtTheDelayThenEveryPeriod) {
    TimeFixture f;
    auto signal = f.host.Add("signal", {"Blink"});
    f.scheduler.InvokeRepeating(signal, "Blink", 0.25, 0.5);  // due 0.375, 0.875, 1.375...
    std::vector<int> perFrame;
    for (int i = 0; i < 12; ++i) {
        const std::size_t before = f.host.calls.size();
        f.Frame(kEighth);
        perFrame.push_back(int(f.host.calls.size() - before));
    }
    // With frames of 0.125 the due times fall in frames 3, 7 and 11, which are entries 2, 6 and
    // 10.
    EXPECT_EQ(perFrame, (std::vector<int>{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(f.scheduler.IsInvoking(signal, "Blink"));
    // A repeating call counts as one pending call however often it has run.
    EXPECT_EQ(f.scheduler.PendingCallCount(), 1u);
}

TEST(DeferredCall, RepeatingShorterThanAFrameRunsAsOftenAsDue) {
    TimeFixture f;
    auto wheel = f.host.Add("wheel", {"Click", "Once"});
    f.scheduler.InvokeRepeating(wheel, "Click", 0, 1.0 / 64);  // from 0.125 on
    f.scheduler.Invoke(wheel, "Once", 1.0 / 32);               // at 0.15625
    f.Frame(kEighth);
    f.Frame(kEighth);  // to 0.25: clicks at 0.125 + k/64 for k = 0..8
    EXPECT_EQ(f.host.calls.size(), 10u);
    // Interleaved by due time; the tie at 0.15625 goes to the call made first.
    EXPECT_EQ(f.host.calls[2], "wheel.Click");
    EXPECT_EQ(f.host.calls[3], "wheel.Once");
    f.Frame(kEighth);
    // Eight more and not nine: a frame includes its end but not its start, so the click at 0.25 is
    // not run twice.
    EXPECT_EQ(f.host.calls.size(), 18u);
    f.Frames(61, kEighth);  // 8 s at 64 a second, counted without drift
    EXPECT_EQ(f.host.calls.size(), 18u + 61u * 8u);
}

TEST(DeferredCall, RepeatingAtSixtyFramesKeepsItsLongRunRate) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Tick"});
    f.scheduler.InvokeRepeating(t, "Tick", 0, 0.005);
    f.Frame(1.0 / 60);
    f.Frames(600, 1.0 / 60);  // ten seconds after the first run
    // Two hundred a second for ten seconds, plus the first run. A frame holds 3.33 periods, so the
    // remainder must carry over; restarting the period at each frame end would give only three
    // runs a frame, or 1800.
    EXPECT_EQ(f.host.calls.size(), 2001u);
}

TEST(DeferredCall, AFastRepeatingCallIsCappedPerFrameInsteadOfHanging) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Tick"});
    // Adding this period to a due time of 0.125 leaves it unchanged, so a loop that waits for the
    // due time to pass the frame's end would not finish.
    f.scheduler.InvokeRepeating(t, "Tick", 0, 1e-300);  // would never catch up
    f.Frame(kEighth);
    f.Frame(kEighth);
    EXPECT_EQ(f.host.calls.size(), std::size_t(kv::Scheduler::kMaxRunsPerCallPerStep));
    f.Frame(kEighth);
    // Reaching the cap does not drop the call: it runs up to the cap again in the next frame.
    EXPECT_EQ(f.host.calls.size(), 2u * kv::Scheduler::kMaxRunsPerCallPerStep);
    EXPECT_TRUE(f.scheduler.IsInvoking(t, "Tick"));
}

// NaN compares false with everything, so a plain "not above zero" comparison would let it through.
// Six frames give five runs because frame 1 only sets the starting time.
TEST(DeferredCall, NonPositivePeriodRunsOncePerFrame) {
    for (double period : {0.0, -1.0, std::nan("")}) {
        TimeFixture f;
        auto t = f.host.Add("t", {"Tick"});
        f.scheduler.InvokeRepeating(t, "Tick", 0, period);
        f.Frames(6, kEighth);
        EXPECT_EQ(f.host.calls.size(), 5u) << period;
    }
}

TEST(DeferredCall, NaNDelayWarnsAndRunsNextFrame) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Go"});
    const std::size_t before = kv::Log::TotalLines();
    f.scheduler.Invoke(t, "Go", std::nan(""));
    // Checked before any frame has run, so the warning has to come from Invoke itself.
    EXPECT_EQ(kv::testing::LogLinesAt(kv::LogLevel::Warning, before).size(), 1u);
    f.scheduler.Invoke(t, "Go", -3.0);  // a negative delay is simply "now"
    f.Frames(2, kEighth);
    EXPECT_EQ(f.host.calls.size(), 2u);
}

TEST(DeferredCall, CancelByTargetAndByMethod) {
    TimeFixture f;
    auto a = f.host.Add("a", {"X", "Y"});
    auto b = f.host.Add("b", {"X"});
    f.scheduler.Invoke(a, "X", 0.25);
    f.scheduler.InvokeRepeating(a, "Y", 0.25, 0.25);
    f.scheduler.Invoke(b, "X", 0.25);
    // Cancelling by name touches only that method on that target, and cancelling a name that was
    // not scheduled changes nothing. That leaves a's repeating Y and b's X.
    f.scheduler.CancelInvoke(a, "X");
    f.scheduler.CancelInvoke(b, "NeverScheduled");
    EXPECT_FALSE(f.scheduler.IsInvoking(a, "X"));
    EXPECT_TRUE(f.scheduler.IsInvoking(a, "Y"));
    EXPECT_TRUE(f.scheduler.IsInvoking(a));
    EXPECT_FALSE(f.scheduler.IsInvoking(a, "Unknown"));
    EXPECT_EQ(f.scheduler.PendingCallCount(), 2u);
    // The third frame ends at 0.375, when both remaining calls are due; a.Y was made first and so
    // runs first.
    f.Frames(3, kEighth);
    EXPECT_EQ(f.host.calls, (Calls{"a.Y", "b.X"}));
    f.scheduler.CancelInvoke(a);
    EXPECT_FALSE(f.scheduler.IsInvoking(a));
    EXPECT_EQ(f.scheduler.PendingCallCount(), 0u);
    f.Frames(8, kEighth);
    EXPECT_EQ(f.host.calls.size(), 2u);
}

TEST(DeferredCall, CancelledCallsLeaveNoTraceWhenReplacedOften) {
    // The "restart the countdown" habit: cancel and invoke again every frame,
    // here for longer than the delay while paused. Only the last call is real.
    TimeFixture f;
    auto t = f.host.Add("t", {"Hide"});
    // Game time stands still for the whole loop, so no call comes due, although its 375 seconds of
    // frames far exceed the one second delay.
    f.clock.setTimeScale(0.f);
    for (int i = 0; i < 3000; ++i) {
        f.scheduler.CancelInvoke(t, "Hide");
        f.scheduler.Invoke(t, "Hide", 1.0);
        f.Frame(kEighth);
    }
    // Cancelled calls must not add to the count while they wait for a due time that does not come.
    EXPECT_EQ(f.scheduler.PendingCallCount(), 1u);
    f.clock.setTimeScale(1.f);
    // Seven frames make 0.875 seconds, just short of the delay; the eighth completes it.
    f.Frames(7, kEighth);
    EXPECT_TRUE(f.host.calls.empty());
    f.Frame(kEighth);  // one second of game time since the last invoke
    EXPECT_EQ(f.host.calls, Calls{"t.Hide"});
}

TEST(DeferredCall, RepeatingCancelledFromItsOwnCallStops) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Tick"});
    int ticks = 0;
    f.host.OnCall("t", "Tick", [&] {
        // The third run falls in the middle of frame 2, with further runs due in that same frame.
        // The cancel has to take effect at once and not at the next frame.
        if (++ticks == 3) f.scheduler.CancelInvoke(t, "Tick");
    });
    f.scheduler.InvokeRepeating(t, "Tick", 0, 1.0 / 64);  // eight due per frame
    f.Frames(4, kEighth);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(f.scheduler.IsInvoking(t));
}

TEST(DeferredCall, OneShotIsNoLongerPendingInsideItsOwnCall) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Go"});
    // Starts as true so that the test also fails if the method is not called at all.
    bool pendingInside = true;
    f.host.OnCall("t", "Go", [&] { pendingInside = f.scheduler.IsInvoking(t, "Go"); });
    f.scheduler.Invoke(t, "Go", 0);
    f.Frames(2, kEighth);
    EXPECT_FALSE(pendingInside);
}

// A call made with no delay during a step is already due at the end of that frame. It has to wait
// for the next frame, or a method that invokes itself would keep the step running forever.
TEST(DeferredCall, ZeroDelaySelfInvokeRunsOncePerFrame) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Poll"});
    f.host.OnCall("t", "Poll", [&] { f.scheduler.Invoke(t, "Poll", 0); });
    f.scheduler.Invoke(t, "Poll", 0);
    f.Frames(5, kEighth);
    EXPECT_EQ(f.host.calls.size(), 4u);  // frames 2..5
    EXPECT_EQ(f.scheduler.PendingCallCount(), 1u);
}

// The delay counts from the end of the frame in which First runs, 0.25, and not from the time
// First was due, 0.125. Counted from the latter, Second would already have run in frame 3, at
// 0.375.
TEST(DeferredCall, CallMadeInsideAStepIsTimedFromThatFrame) {
    TimeFixture f;
    auto t = f.host.Add("t", {"First", "Second"});
    f.host.OnCall("t", "First", [&] { f.scheduler.Invoke(t, "Second", 0.25); });
    f.scheduler.Invoke(t, "First", 0);  // runs in frame 2 (0.25)
    f.Frames(3, kEighth);
    EXPECT_EQ(f.host.calls, Calls{"t.First"});
    f.Frame(kEighth);  // 0.5 = 0.25 + 0.25
    EXPECT_EQ(f.host.calls, (Calls{"t.First", "t.Second"}));
}

TEST(DeferredCall, StandsStillWhilePausedButKeepsItsPlace) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Go", "Tick"});
    f.scheduler.Invoke(t, "Go", 0.25);
    f.scheduler.InvokeRepeating(t, "Tick", 0.25, 0.25);
    // Uses up frame 1, leaving both calls due at 0.375. The fifty paused frames must not shorten
    // the 0.25 seconds still to go, so two running frames are needed afterwards.
    f.Frame(kEighth);
    f.clock.setTimeScale(0.f);
    f.Frames(50, kEighth);
    EXPECT_TRUE(f.host.calls.empty());
    EXPECT_EQ(f.scheduler.PendingCallCount(), 2u);
    f.clock.setTimeScale(1.f);
    f.Frame(kEighth);
    EXPECT_TRUE(f.host.calls.empty());
    f.Frame(kEighth);
    EXPECT_EQ(f.host.calls, (Calls{"t.Go", "t.Tick"}));
}

TEST(DeferredCall, DeadTargetIsDroppedSilently) {
    TimeFixture f;
    auto gone = f.host.Add("gone", {"X"});
    auto stays = f.host.Add("stays", {"X"});
    f.scheduler.Invoke(gone, "X", 0.25);
    f.scheduler.InvokeRepeating(gone, "X", 0, 0.125);
    f.scheduler.Invoke(stays, "X", 0.25);
    // Nothing runs in this frame, so the target dies before any of its calls has had a turn.
    f.Frame(kEighth);
    f.host.Kill(gone);
    const std::size_t before = kv::Log::TotalLines();
    f.Frames(4, kEighth);
    EXPECT_EQ(f.host.calls, Calls{"stays.X"});
    EXPECT_EQ(kv::Log::TotalLines(), before);
    EXPECT_EQ(f.scheduler.PendingCallCount(), 0u);  // the repeating one is gone for good
}

TEST(DeferredCall, UnknownMethodWarnsOnceNamingItAndIsDropped) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Known"});
    f.scheduler.Invoke(t, "Misspelt", 0);
    f.scheduler.InvokeRepeating(t, "AlsoMisspelt", 0, 0.01);
    // Counting starts after both calls were made, so the warnings expected here come from running
    // them: a name is not reported when it is scheduled.
    const std::size_t before = kv::Log::TotalLines();
    f.Frames(5, kEighth);
    auto warnings = kv::testing::LogLinesAt(kv::LogLevel::Warning, before);
    // The repeating call has thirteen due times in frame 2 alone, yet warns once, because the
    // first failure removes it.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].text.find("'Misspelt'"), std::string::npos) << warnings[0].text;
    EXPECT_NE(warnings[1].text.find("'AlsoMisspelt'"), std::string::npos) << warnings[1].text;
    EXPECT_FALSE(f.scheduler.IsInvoking(t));
    EXPECT_TRUE(f.host.calls.empty());
}

TEST(DeferredCall, WithoutAHostCallsAreDroppedWithAWarning) {
    // The scheduler is built without the fixture, so nothing can carry out a call. The clock has
    // to begin each frame before Step, which takes its time from it.
    kv::GameClock clock;
    kv::Scheduler scheduler;
    scheduler.Invoke({1, kv::NextGeneration()}, "Go", 0);
    const std::size_t before = kv::Log::TotalLines();
    for (int i = 0; i < 3; ++i) {
        clock.BeginFrame(kEighth);
        scheduler.Step(clock);
    }
    EXPECT_EQ(kv::testing::LogLinesAt(kv::LogLevel::Warning, before).size(), 1u);
    EXPECT_EQ(scheduler.PendingCallCount(), 0u);
}

// The exception stays inside the step. Boom runs at 0.125 and would be due again at 0.25, within
// the same frame, but the failure ends it, while Fine still gets its turn at 0.375.
TEST(DeferredCall, ThrowingMethodLogsAnErrorAndStopsRepeating) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Boom", "Fine"});
    f.host.OnCall("t", "Boom", [] { throw std::runtime_error("track missing"); });
    f.scheduler.InvokeRepeating(t, "Boom", 0, 0.125);
    f.scheduler.Invoke(t, "Fine", 0.25);
    const std::size_t before = kv::Log::TotalLines();
    f.Frames(4, kEighth);
    auto errors = kv::testing::LogLinesAt(kv::LogLevel::Error, before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("track missing"), std::string::npos) << errors[0].text;
    EXPECT_EQ(f.host.calls, (Calls{"t.Boom", "t.Fine"}));
    EXPECT_EQ(f.scheduler.PendingCallCount(), 0u);
}

// All three calls are due at 0.125 and Load was made first. Its CancelAll empties the schedule
// while the step is still working through it, and neither Later may run.
TEST(DeferredCall, CancelAllFromInsideACallStopsTheRestOfTheFrame) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Load", "Later"});
    f.host.OnCall("t", "Load", [&] { f.scheduler.CancelAll(); });
    f.scheduler.Invoke(t, "Load", 0);
    f.scheduler.Invoke(t, "Later", 0);
    f.scheduler.InvokeRepeating(t, "Later", 0, 0.01);
    f.Frames(3, kEighth);
    EXPECT_EQ(f.host.calls, Calls{"t.Load"});
    EXPECT_EQ(f.scheduler.PendingCallCount(), 0u);
}

TEST(DeferredCall, StepFromInsideAStepIsRefused) {
    TimeFixture f;
    auto t = f.host.Add("t", {"Go", "Other"});
    // The nested step must only log an error. If it ran calls it would take Other out of turn, and
    // the outer step has to carry on afterwards and run Other once.
    f.host.OnCall("t", "Go", [&] { f.scheduler.Step(f.clock); });
    f.scheduler.Invoke(t, "Go", 0);
    f.scheduler.Invoke(t, "Other", 0);
    const std::size_t before = kv::Log::TotalLines();
    f.Frames(2, kEighth);
    EXPECT_EQ(kv::testing::LogLinesAt(kv::LogLevel::Error, before).size(), 1u);
    EXPECT_EQ(f.host.calls, (Calls{"t.Go", "t.Other"}));
}

TEST(DeferredCall, ABusyTimetableMatchesASimpleModel) {
    // Hundreds of calls at once, with cancels, take the scheduler's bulk paths;
    // the order must still be exactly "by due time, ties by the order made".
    // Times are multiples of 1/64 s, so the model needs no tolerance.
    struct Planned {
        std::string name;
        bool repeating;
        // Both in seconds; period has no effect unless repeating is set.
        double delay, period;
        int cancelAfterFrame;  // 0 = never
    };
    std::vector<Planned> plan;
    for (int i = 0; i < 300; ++i) {
        // Every fourth call is a single one. Delays run from 0 to 49/64 and periods from 1/64 to
        // 24/64, against a frame of 8/64, so many due times coincide and some calls run several
        // times a frame.
        const bool repeating = i % 4 != 0;
        const double delay = double((i * 37) % 50) / 64;
        const double period = double(1 + (i * 11) % 24) / 64;  // some shorter than a frame
        // Multiples of five are cancelled after frame 12 and the remaining multiples of seven
        // after frame 20. The single calls have all run by frame 8, so cancelling those must do no
        // harm.
        const int cancelAfter = i % 5 == 0 ? 12 : (i % 7 == 0 ? 20 : 0);
        plan.push_back({"t" + std::to_string(i), repeating, delay, period, cancelAfter});
    }
    TimeFixture f;
    std::vector<kv::HandleId> ids;
    for (const Planned& p : plan) {
        // Added in plan order, which lets the model use the index in the plan as the order the
        // calls were made.
        ids.push_back(f.host.Add(p.name, {"Tick"}));
        if (p.repeating) {
            f.scheduler.InvokeRepeating(ids.back(), "Tick", p.delay, p.period);
        } else {
            f.scheduler.Invoke(ids.back(), "Tick", p.delay);
        }
    }
    struct Due {
        double at;
        std::size_t order;
    };
    for (int frame = 1; frame <= 40; ++frame) {
        const std::size_t before = f.host.calls.size();
        f.Frame(kEighth);
        // Frame 1 looks at nothing; frame 2 takes everything due by its end.
        const double from = frame == 2 ? -1 : (frame - 1) * kEighth, to = frame * kEighth;
        std::vector<Due> expected;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const Planned& p = plan[i];
            // A cancel comes after its frame was compared, so a call cancelled after frame 12 is
            // still expected in 12 and missing from 13 on.
            if (p.cancelAfterFrame != 0 && frame > p.cancelAfterFrame) continue;
            // Made before frame 1, so timed from the end of frame 1.
            for (double at = kEighth + p.delay; at <= to; at += p.period) {
                if (at > from && frame > 1) expected.push_back({at, i});
                if (!p.repeating) break;
            }
        }
        std::sort(expected.begin(), expected.end(), [](const Due& a, const Due& b) {
            // Comparing the times for equality is sound here because sums of sixty-fourths are
            // exact.
            return a.at < b.at || (a.at == b.at && a.order < b.order);
        });
        Calls want;
        for (const Due& d : expected) want.push_back(plan[d.order].name + ".Tick");
        // Only the calls added by this frame, so a mismatch is reported at the frame where it
        // first appears.
        const Calls got(f.host.calls.begin() + std::ptrdiff_t(before), f.host.calls.end());
        ASSERT_EQ(got, want) << "frame " << frame;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (plan[i].cancelAfterFrame == frame) f.scheduler.CancelInvoke(ids[i], "Tick");
        }
    }
}

TEST(DeferredCall, OneTargetWithManyCallsKeepsItsBookkeepingAsTheyEnd) {
    // Calls of one target end in a scrambled order (run, cancelled by name);
    // IsInvoking and a final CancelInvoke must still see exactly the live ones.
    TimeFixture f;
    std::set<std::string> methods;
    for (int m = 0; m < 8; ++m) methods.insert("M" + std::to_string(m));
    auto t = f.host.Add("t", methods);
    std::map<std::string, int> pending;  // the model: one-shot calls per method
    for (int i = 0; i < 120; ++i) {
        const std::string m = "M" + std::to_string((i * 5) % 8);
        // Each method gets fifteen calls, with delays from 0 to 4.875 seconds in an order
        // unrelated to the order they are made.
        f.scheduler.Invoke(t, m, double((i * 13) % 40) / 8);
        ++pending[m];
    }
    f.Frame(kEighth);
    std::map<std::string, int> ran;
    for (int frame = 2; frame <= 20; ++frame) {
        const std::size_t before = f.host.calls.size();
        f.Frame(kEighth);
        // Skips the "t." in front of each recorded call to get the method name, and takes that
        // call off the model.
        for (std::size_t c = before; c < f.host.calls.size(); ++c)
            --pending[f.host.calls[c].substr(2)];
        if (frame == 6) {
            f.scheduler.CancelInvoke(t, "M3");
            pending["M3"] = 0;
        }
        for (const std::string& m : methods)
            ASSERT_EQ(f.scheduler.IsInvoking(t, m), pending[m] > 0) << m << " frame " << frame;
    }
    int left = 0;
    for (auto& [m, n] : pending) left += n;
    // Frame 20 ends at 2.5 seconds, with the later delays still waiting. Were nothing left, the
    // final cancel would prove nothing.
    ASSERT_GT(left, 0);
    EXPECT_EQ(f.scheduler.PendingCallCount(), std::size_t(left));
    f.scheduler.CancelInvoke(t);
    EXPECT_EQ(f.scheduler.PendingCallCount(), 0u);
    EXPECT_FALSE(f.scheduler.IsInvoking(t));
    const std::size_t calls = f.host.calls.size();
    // Forty frames are five seconds, longer than the longest delay, so a call that survived the
    // cancel would show up here.
    f.Frames(40, kEighth);
    EXPECT_EQ(f.host.calls.size(), calls);
}

}  // namespace
