// Routines: what each wait waits for, nesting, stopping from every place a
// stop can come from, failures, and that frames are freed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TimeTestHost.h"
#include "engine/core/Log.h"
#include "support/LogSearch.h"

namespace {

using kv::NextFrame;
using kv::Routine;
using kv::WaitSeconds;
using kv::WaitUnscaledSeconds;
using kv::WaitUntil;
using kvtest::FrameProbe;
using kvtest::TimeFixture;
using Trace = std::vector<std::string>;

// A power of two, so sums of frames are exact in a double and a wait that ends exactly on a frame
// boundary needs no tolerance.
constexpr double kEighth = 0.125;

// Counts lines at Error level alone, so a test can expect one error without caring about other log
// output.
std::size_t ErrorsSince(std::size_t since) {
    return kv::testing::LogLinesAt(kv::LogLevel::Error, since).size();
}

// Records the frame on which the wait ended.
template <typename Wait>
Routine AwaitThenMark(Wait wait, const int& frame, int& resumedOn) {
    // The wait is a by-value parameter and so lives in the coroutine frame. The other two are
    // references to the test's locals, which must still exist whenever the routine resumes.
    co_await std::move(wait);
    resumedOn = frame;
}

struct WaitCase {
    const char* name;
    float timeScale;
    // Builds the routine on demand, because the wait types differ and the flag belongs to the
    // running test. These lambdas are not coroutines themselves; they just call AwaitThenMark.
    std::function<Routine(const int& frame, int& resumedOn, const bool& flag)> make;
    // For 0.5 s at full speed the wait is due at 0.125 + 0.5 = 0.625 s, which is frame 5. At half
    // speed frame 1 stands at 0.0625 s, so it is due at 0.5625 s, frame 9.
    int resumedOn;  // 0 = still waiting after 12 frames of 1/8 s
};

// Started before frame 1, so every wait is timed from frame 1 (0.125 s in).
const WaitCase kWaitCases[] = {
    {"seconds", 1.f, [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitSeconds{0.5}, f, r); },
     5},
    {"seconds_half_speed", 0.5f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitSeconds{0.5}, f, r); }, 9},
    {"seconds_paused", 0.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitSeconds{0.5}, f, r); }, 0},
    {"zero_seconds_is_next_frame", 1.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitSeconds{0}, f, r); }, 2},
    {"zero_seconds_paused_is_next_frame", 0.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitSeconds{0}, f, r); }, 2},
    {"negative_seconds_is_next_frame", 1.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitSeconds{-2}, f, r); }, 2},
    {"unscaled", 1.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitUnscaledSeconds{0.5}, f, r); }, 5},
    {"unscaled_paused", 0.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitUnscaledSeconds{0.5}, f, r); }, 5},
    {"next_frame", 1.f, [](auto& f, auto& r, auto&) { return AwaitThenMark(NextFrame{}, f, r); },
     2},
    {"next_frame_paused", 0.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(NextFrame{}, f, r); }, 2},
    {"until_flag", 1.f,
     [](auto& f, auto& r, auto& flag) {
         // Capturing the reference parameter by reference reaches the test's own flag, so the
         // condition stays valid after this lambda has returned.
         return AwaitThenMark(WaitUntil{[&flag] { return flag; }}, f, r);
     },
     6},
    {"until_flag_paused", 0.f,
     [](auto& f, auto& r, auto& flag) {
         return AwaitThenMark(WaitUntil{[&flag] { return flag; }}, f, r);
     },
     6},
    {"until_already_true_waits_a_frame", 1.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitUntil{[] { return true; }}, f, r); },
     2},
    {"until_without_condition", 1.f,
     [](auto& f, auto& r, auto&) { return AwaitThenMark(WaitUntil{}, f, r); }, 2},
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineWaits : public testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, EndOnTheRightFrame) {
    const WaitCase& c = GetParam();
    TimeFixture f;
    f.clock.setTimeScale(c.timeScale);
    int resumedOn = 0;
    bool flag = false;  // set during frame 6's update, seen by frame 6's step
    const kv::RoutineId id = f.scheduler.StartRoutine({}, c.make(f.frame, resumedOn, flag));
    EXPECT_TRUE(f.scheduler.IsRunning(id));
    for (int i = 0; i < 12; ++i) {
        // f.frame still holds the last finished frame, so + 1 names the one about to run: the flag
        // first turns true for frame 6.
        flag = f.frame + 1 >= 6;
        f.Frame(kEighth);
    }
    EXPECT_EQ(resumedOn, c.resumedOn);
    // A routine that has resumed runs off its end, so it is still running exactly when no resume
    // was recorded.
    EXPECT_EQ(f.scheduler.IsRunning(id), c.resumedOn == 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaits, testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Logs name0, name1 and so on, one per wait, then "name done". With a count of 0 it never
// suspends. The name is taken by value so that it lives in the coroutine frame; the trace must
// outlive the routine.
Routine Steps(Trace& trace, std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        trace.push_back(name + std::to_string(i));
        co_await NextFrame{};
    }
    trace.push_back(name + " done");
}

TEST(Routine, RunsToItsFirstWaitInsideStart) {
    TimeFixture f;
    Trace trace;
    const kv::RoutineId id = f.scheduler.StartRoutine({}, Steps(trace, "a", 2));
    EXPECT_EQ(trace, Trace{"a0"});
    EXPECT_EQ(f.scheduler.RoutineCount(), 1u);
    // Frame 1 resumes nothing, as the wait was made before it and is timed from it. Frame 2 logs
    // a1 and frame 3 ends the routine, so a count of n ends on frame n + 1.
    f.Frames(3, kEighth);
    EXPECT_EQ(trace, (Trace{"a0", "a1", "a done"}));
    EXPECT_FALSE(f.scheduler.IsRunning(id));
    EXPECT_EQ(f.scheduler.RoutineCount(), 0u);
}

TEST(Routine, ARoutineThatNeverWaitsFinishesInsideStart) {
    TimeFixture f;
    Trace trace;
    const kv::RoutineId id = f.scheduler.StartRoutine({}, Steps(trace, "a", 0));
    EXPECT_EQ(trace, Trace{"a done"});
    // The id is real although the routine is already over, unlike the empty id that an empty
    // routine gets.
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_FALSE(f.scheduler.IsRunning(id));
    EXPECT_EQ(f.scheduler.RoutineCount(), 0u);
}

TEST(Routine, StartingAnEmptyRoutineWarnsAndGivesAnEmptyId) {
    TimeFixture f;
    const std::size_t before = kv::Log::TotalLines();
    EXPECT_TRUE(f.scheduler.StartRoutine({}, Routine{}).IsEmpty());
    EXPECT_EQ(kv::Log::TotalLines(), before + 1);
}

TEST(Routine, ResumeInStartOrderWhateverTheyWaitedFor) {
    TimeFixture f;
    Trace trace;
    bool go = false;
    // State comes in as parameters, which are kept in the coroutine frame. Captures would stay in
    // the lambda object, and each resume would depend on that object still being alive.
    auto timed = [](Trace& t) -> Routine {
        co_await WaitSeconds{0.25};
        t.push_back("timed");
    };
    auto until = [](Trace& t, const bool& g) -> Routine {
        co_await WaitUntil{[&g] { return g; }};
        t.push_back("until");
    };
    // Its timed wait ends on frame 2 and the NextFrame on frame 3, the same frame on which the
    // 0.25 s wait of timed ends (0.125 + 0.25 = 0.375 s).
    auto next = [](Trace& t) -> Routine {
        co_await WaitSeconds{0.125};
        co_await NextFrame{};
        t.push_back("next");
    };
    // Started in a different order from the one they are defined in, so the expected trace can
    // come from start order alone.
    f.scheduler.StartRoutine({}, until(trace, go));
    f.scheduler.StartRoutine({}, next(trace));
    f.scheduler.StartRoutine({}, timed(trace));
    f.Frames(2, kEighth);
    go = true;
    f.Frame(kEighth);  // all three end on frame 3
    EXPECT_EQ(trace, (Trace{"until", "next", "timed"}));
}

Routine Inner(Trace& trace, int depth) {
    trace.push_back("in" + std::to_string(depth));
    // The child runs as part of this co_await, down to depth 0, before any level has waited. That
    // is why all the "in" lines appear during the start.
    if (depth > 0) co_await Inner(trace, depth - 1);
    co_await WaitSeconds{0.25};
    trace.push_back("out" + std::to_string(depth));
}

Routine Outer(Trace& trace, const int& frame) {
    co_await Inner(trace, 2);
    trace.push_back("outer resumed on " + std::to_string(frame));
    co_await NextFrame{};
    trace.push_back("outer done on " + std::to_string(frame));
}

TEST(Routine, NestedRoutinesRunInLineAndResumeTheCaller) {
    TimeFixture f;
    Trace trace;
    const kv::RoutineId id = f.scheduler.StartRoutine({}, Outer(trace, f.frame));
    EXPECT_EQ(trace, (Trace{"in2", "in1", "in0"}));
    // The waits follow one another: out0 on frame 3, out1 on 5, out2 on 7. Outer resumes within
    // frame 7 as soon as its child ends, and its own NextFrame brings it to frame 8.
    f.Frames(9, kEighth);
    // Each level waits a quarter second after its child returns.
    EXPECT_EQ(trace, (Trace{"in2", "in1", "in0", "out0", "out1", "out2", "outer resumed on 7",
                            "outer done on 8"}));
    EXPECT_FALSE(f.scheduler.IsRunning(id));
}

TEST(Routine, NestedRoutineThatNeverWaitsReturnsAtOnce) {
    TimeFixture f;
    Trace trace;
    auto quick = [](Trace& t) -> Routine {
        t.push_back("quick");
        co_return;
    };
    // quick is a capture, so it is read from the caller object, which has to live as long as the
    // routine runs. Here the routine finishes inside StartRoutine.
    auto caller = [quick](Trace& t) -> Routine {
        co_await quick(t);
        co_await quick(t);
        t.push_back("caller");
    };
    f.scheduler.StartRoutine({}, caller(trace));
    EXPECT_EQ(trace, (Trace{"quick", "quick", "caller"}));
}

// Throws either during the start or on its first resume. The probe is a local of the coroutine and
// raises the counter when it is destroyed, so a count of 1 means the locals were cleaned up
// exactly once.
Routine Thrower(int& destroyed, bool beforeFirstWait) {
    FrameProbe probe(&destroyed);
    if (!beforeFirstWait) co_await NextFrame{};
    throw std::runtime_error("signal box on fire");
}

TEST(Routine, ExceptionInTheBodyEndsOnlyThatRoutineWithOneError) {
    for (bool early : {true, false}) {
        TimeFixture f;
        Trace trace;
        int destroyed = 0;
        const std::size_t before = kv::Log::TotalLines();
        // Started first and needs until frame 4 to finish, so it is alive on both sides of the
        // failure and shows that the failure does not spread.
        f.scheduler.StartRoutine({}, Steps(trace, "other", 3));
        // In the early case the exception is thrown inside this call; it must be logged there and
        // not reach the test.
        const kv::RoutineId bad = f.scheduler.StartRoutine({}, Thrower(destroyed, early));
        f.Frames(4, kEighth);
        EXPECT_FALSE(f.scheduler.IsRunning(bad));
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(ErrorsSince(before), 1u);
        const auto lines = kv::Log::LinesSince(before);
        EXPECT_NE(lines.back().text.find("signal box on fire"), std::string::npos);
        EXPECT_EQ(trace.back(), "other done");
    }
}

TEST(Routine, NestedExceptionCanBeCaughtByTheCaller) {
    TimeFixture f;
    int destroyed = 0;
    Trace trace;
    auto caller = [](int& d, Trace& t) -> Routine {
        try {
            // Thrower waits first, so the exception appears on frame 2, in a resume made by the
            // scheduler, and still has to come out of this co_await.
            co_await Thrower(d, false);
        } catch (const std::runtime_error& e) {
            t.push_back(e.what());
        }
        co_await NextFrame{};
        t.push_back("carried on");
    };
    const std::size_t before = kv::Log::TotalLines();
    f.scheduler.StartRoutine({}, caller(destroyed, trace));
    // Frame 2 throws and catches, frame 3 carries on. Since the caller handled the exception, no
    // error may be logged.
    f.Frames(3, kEighth);
    EXPECT_EQ(trace, (Trace{"signal box on fire", "carried on"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ErrorsSince(before), 0u);
}

TEST(Routine, ThrowingConditionEndsTheRoutine) {
    TimeFixture f;
    int destroyed = 0;
    auto body = [](int& d) -> Routine {
        FrameProbe probe(&d);
        // The exception comes from the condition while it is being asked, not from a statement
        // after the wait. It must end the routine like one thrown in the body.
        co_await WaitUntil{[]() -> bool { throw std::logic_error("bad sensor"); }};
    };
    const std::size_t before = kv::Log::TotalLines();
    const kv::RoutineId id = f.scheduler.StartRoutine({}, body(destroyed));
    // The condition is first asked on frame 2. The spare frame would produce a second error if the
    // routine were still being asked.
    f.Frames(3, kEighth);
    EXPECT_FALSE(f.scheduler.IsRunning(id));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ErrorsSince(before), 1u);
}

TEST(Routine, StopFromInsideRunsToTheNextWaitThenFreesTheFrame) {
    TimeFixture f;
    Trace trace;
    int destroyed = 0;
    // The body takes this id by reference because StartRoutine returns it only after the first
    // part of the body has run. It is read on frame 2, when it has been filled in.
    kv::RoutineId self;
    auto body = [](kv::Scheduler& s, const kv::RoutineId& me, Trace& t, int& d) -> Routine {
        FrameProbe probe(&d);
        co_await NextFrame{};
        // The frame cannot be freed while its own code is running, so the stop takes effect at the
        // next co_await. Statements up to there still run.
        s.StopRoutine(me);
        t.push_back("after stop");
        co_await NextFrame{};
        t.push_back("never");
    };
    self = f.scheduler.StartRoutine({}, body(f.scheduler, self, trace, destroyed));
    f.Frame(kEighth);
    EXPECT_TRUE(f.scheduler.IsRunning(self));
    f.Frame(kEighth);
    EXPECT_FALSE(f.scheduler.IsRunning(self));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(f.scheduler.RoutineCount(), 0u);
    f.Frames(3, kEighth);
    EXPECT_EQ(trace, Trace{"after stop"});
}

TEST(Routine, StopFromInsideANestedRoutineStopsTheWholeChain) {
    TimeFixture f;
    int destroyed = 0;
    kv::RoutineId id;
    auto inner = [](kv::Scheduler& s, const kv::RoutineId& me, int& d) -> Routine {
        FrameProbe probe(&d);
        co_await NextFrame{};
        // me is the id of the outer routine, the one that was started; the inner one is awaited
        // and gets no id here. Stopping it must free both frames, hence the 2 below.
        s.StopRoutine(me);
        co_await NextFrame{};
    };
    auto outer = [inner](kv::Scheduler& s, const kv::RoutineId& me, int& d) -> Routine {
        FrameProbe probe(&d);
        co_await inner(s, me, d);
        co_await NextFrame{};
    };
    id = f.scheduler.StartRoutine({}, outer(f.scheduler, id, destroyed));
    f.Frames(2, kEighth);
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(f.scheduler.IsRunning(id));
}

TEST(Routine, StopOfARoutineLaterInTheSameFrame) {
    TimeFixture f;
    Trace trace;
    int destroyed = 0;
    kv::RoutineId victim;
    auto killer = [](kv::Scheduler& s, const kv::RoutineId& v) -> Routine {
        co_await NextFrame{};
        s.StopRoutine(v);
    };
    auto waiting = [](Trace& t, int& d) -> Routine {
        FrameProbe probe(&d);
        co_await NextFrame{};
        t.push_back("victim ran");
    };
    // victim is still empty here. The killer holds a reference and reads it on frame 2, after the
    // next line has filled it; a copy would stop nothing.
    f.scheduler.StartRoutine({}, killer(f.scheduler, victim));
    victim = f.scheduler.StartRoutine({}, waiting(trace, destroyed));
    f.Frame(kEighth);  // the frame they were started in: neither resumes yet
    EXPECT_EQ(destroyed, 0);
    f.Frame(kEighth);  // both are ready; the killer runs first
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(destroyed, 1);  // freed at once: it was not on the stack
}

TEST(Routine, StartedRoutineThatStopsItsStarter) {
    // A starts B; B's first lines stop A while A is still on the stack.
    TimeFixture f;
    Trace trace;
    int destroyed = 0;
    kv::RoutineId a;
    auto b = [](kv::Scheduler& s, const kv::RoutineId& victim) -> Routine {
        s.StopRoutine(victim);
        co_await NextFrame{};
    };
    auto starter = [b](kv::Scheduler& s, const kv::RoutineId& me, Trace& t, int& d) -> Routine {
        FrameProbe probe(&d);
        co_await NextFrame{};
        // B runs to its first wait inside this call, so the stop of A arrives in the middle of A's
        // own statement. A then goes on as if it had stopped itself.
        s.StartRoutine({}, b(s, me));
        t.push_back("starter goes on to its wait");
        co_await NextFrame{};
        t.push_back("never");
    };
    a = f.scheduler.StartRoutine({}, starter(f.scheduler, a, trace, destroyed));
    f.Frames(3, kEighth);
    EXPECT_EQ(trace, Trace{"starter goes on to its wait"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(f.scheduler.IsRunning(a));
}

TEST(Routine, ConditionThatStopsItsOwnRoutine) {
    TimeFixture f;
    int destroyed = 0;
    kv::RoutineId id;
    auto body = [](kv::Scheduler& s, const kv::RoutineId& me, int& d) -> Routine {
        FrameProbe probe(&d);
        co_await WaitUntil{[&s, &me] {
            s.StopRoutine(me);
            // The stop and a met condition arrive together, and the stop has to win: returning
            // true must not resume the body.
            return true;
        }};
        ADD_FAILURE() << "resumed after being stopped";
    };
    id = f.scheduler.StartRoutine({}, body(f.scheduler, id, destroyed));
    f.Frames(2, kEighth);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(f.scheduler.IsRunning(id));
}

TEST(Routine, StopRoutinesStopsOnlyThatOwner) {
    TimeFixture f;
    Trace trace;
    auto guard = f.host.Add("guard", {});
    auto driver = f.host.Add("driver", {});
    // Two routines for one owner, so StopRoutines has to find more than one; the driver's and the
    // ownerless one show that it goes no further.
    const auto g1 = f.scheduler.StartRoutine(guard, Steps(trace, "g", 5));
    const auto g2 = f.scheduler.StartRoutine(guard, Steps(trace, "h", 5));
    const auto d1 = f.scheduler.StartRoutine(driver, Steps(trace, "d", 5));
    const auto none = f.scheduler.StartRoutine({}, Steps(trace, "n", 5));
    f.Frame(kEighth);
    f.scheduler.StopRoutines(guard);
    f.scheduler.StopRoutines({});  // "no owner" is not an owner
    EXPECT_FALSE(f.scheduler.IsRunning(g1));
    EXPECT_FALSE(f.scheduler.IsRunning(g2));
    EXPECT_TRUE(f.scheduler.IsRunning(d1));
    EXPECT_TRUE(f.scheduler.IsRunning(none));
    EXPECT_EQ(f.scheduler.RoutineCount(), 2u);
    // A new routine of the same owner starts afresh.
    const auto g3 = f.scheduler.StartRoutine(guard, Steps(trace, "k", 1));
    // k is started between frames 1 and 2, so its wait is timed from frame 2 and ends on frame 3.
    // It was started last and so logs last, after d2.
    f.Frames(2, kEighth);
    EXPECT_FALSE(f.scheduler.IsRunning(g3));
    EXPECT_EQ(trace.back(), "k done");
    // The guard was stopped after frame 1, before the resume on frame 2 that would have logged
    // these.
    for (const char* never : {"g1", "h1"})
        EXPECT_EQ(std::count(trace.begin(), trace.end(), never), 0) << never;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "d2"), 1);
}

TEST(Routine, OwnerGoneMeansNoMoreResumes) {
    TimeFixture f;
    Trace trace;
    int destroyed = 0;
    auto owner = f.host.Add("owner", {});
    auto body = [](Trace& t, int& d) -> Routine {
        FrameProbe probe(&d);
        // An endless loop, so nothing but the loss of its owner can end this routine.
        for (;;) {
            t.push_back("tick");
            co_await NextFrame{};
        }
    };
    const auto id = f.scheduler.StartRoutine(owner, body(trace, destroyed));
    f.Frames(2, kEighth);  // ticks on start and once more on frame 2
    // Nobody calls StopRoutines here; the scheduler has to notice by itself that the owner is
    // gone, and free the frame as well.
    f.host.Kill(owner);
    f.Frames(3, kEighth);
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(f.scheduler.IsRunning(id));
}

TEST(Routine, OwnerGoneMeansItsConditionIsNeverAskedAgain) {
    // The condition stands for a lambda reading its dead owner's fields.
    TimeFixture f;
    int asked = 0;
    int destroyed = 0;
    auto owner = f.host.Add("owner", {});
    auto body = [](int& a, int& d) -> Routine {
        FrameProbe probe(&d);
        // Needs 101 calls to turn true, far more than the six frames give, so the routine is still
        // waiting when its owner goes.
        co_await WaitUntil{[&a] { return ++a > 100; }};
    };
    const auto id = f.scheduler.StartRoutine(owner, body(asked, destroyed));
    f.Frames(3, kEighth);
    // Asked on frames 2 and 3, but not on frame 1, from which the wait is timed.
    EXPECT_EQ(asked, 2);
    f.host.Kill(owner);
    f.Frames(3, kEighth);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(f.scheduler.IsRunning(id));
    EXPECT_EQ(f.scheduler.RoutineCount(), 0u);
}

TEST(Routine, RoutineStartedByACallWaitsForTheNextFrame) {
    TimeFixture f;
    Trace trace;
    auto t = f.host.Add("t", {"Begin"});
    // Starts a routine while the scheduler is busy making a call. The frame that runs Begin logs
    // r0 but must not also resume the new routine.
    f.host.OnCall("t", "Begin", [&] { f.scheduler.StartRoutine(t, Steps(trace, "r", 1)); });
    f.scheduler.Invoke(t, "Begin", 0);
    f.Frame(kEighth);
    f.Frame(kEighth);
    EXPECT_EQ(trace, Trace{"r0"});
    f.Frame(kEighth);
    EXPECT_EQ(trace, (Trace{"r0", "r done"}));
}

TEST(Routine, CancelAllStopsEverythingAndFreesFrames) {
    TimeFixture f;
    int destroyed = 0;
    auto t = f.host.Add("t", {"X"});
    auto body = [](int& d) -> Routine {
        FrameProbe probe(&d);
        co_await WaitSeconds{100};
    };
    // Each waits 100 s, so none can end by itself within this test and all five counts must come
    // from CancelAll.
    for (int i = 0; i < 5; ++i) f.scheduler.StartRoutine(t, body(destroyed));
    f.scheduler.InvokeRepeating(t, "X", 0, 1);
    f.scheduler.CancelAll();
    // No frame has run in between: CancelAll frees suspended routines at once, unlike a routine
    // that is running.
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(f.scheduler.RoutineCount(), 0u);
    EXPECT_EQ(f.scheduler.PendingCallCount(), 0u);
    f.Frames(3, kEighth);
    EXPECT_TRUE(f.host.calls.empty());
}

TEST(Routine, CancelAllFromInsideARoutine) {
    TimeFixture f;
    Trace trace;
    int destroyed = 0;
    auto loader = [](kv::Scheduler& s, Trace& t, int& d) -> Routine {
        FrameProbe probe(&d);
        co_await NextFrame{};
        // On frame 2 the loader resumes before "later", whose turn is still to come in the same
        // frame. It must not get that turn, so later1 is missing from the trace.
        s.CancelAll();
        t.push_back("loader goes on to its wait");
        co_await NextFrame{};
        t.push_back("never");
    };
    f.scheduler.StartRoutine({}, loader(f.scheduler, trace, destroyed));
    f.scheduler.StartRoutine({}, Steps(trace, "later", 3));
    f.Frames(3, kEighth);
    EXPECT_EQ(trace, (Trace{"later0", "loader goes on to its wait"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(f.scheduler.RoutineCount(), 0u);
}

TEST(Routine, DestroyingTheSchedulerFreesEveryFrame) {
    // Declared outside the block because the probes write to it while the fixture is being
    // destroyed.
    int destroyed = 0;
    {
        TimeFixture f;
        auto body = [](int& d, double seconds) -> Routine {
            FrameProbe probe(&d);
            co_await WaitSeconds{seconds};
            co_await WaitSeconds{seconds};
        };
        auto nested = [body](int& d) -> Routine {
            FrameProbe probe(&d);
            co_await body(d, 50);
        };
        f.scheduler.StartRoutine({}, body(destroyed, 0.125));
        f.scheduler.StartRoutine({}, body(destroyed, 100));
        f.scheduler.StartRoutine({}, nested(destroyed));
        // On frame 2 the first routine passes its 0.125 s wait and stops in the second, so frames
        // at different points of their bodies are left for the destructor.
        f.Frames(2, kEighth);
        EXPECT_EQ(destroyed, 0);
    }
    // One frame each for the two plain routines and two for the nested pair, its caller and its
    // child.
    EXPECT_EQ(destroyed, 4);
}

TEST(Routine, ManyShortRoutinesReuseTheirSlotsWithFreshIds) {
    TimeFixture f;
    Trace trace;
    std::vector<kv::RoutineId> ids;
    for (int round = 0; round < 50; ++round) {
        // The routine of one round ends during the next round's frame, after a new one has been
        // started, so starts and ends keep overlapping.
        ids.push_back(f.scheduler.StartRoutine({}, Steps(trace, "r", 1)));
        f.Frame(kEighth);
    }
    f.Frame(kEighth);  // the last one ends on the frame after it was started
    EXPECT_EQ(f.scheduler.RoutineCount(), 0u);
    // A reused slot must not give back the same id, or an old id could stop the routine that now
    // sits there.
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_NE(ids[i], ids[i - 1]);
    f.scheduler.StopRoutine(ids.front());  // long finished: nothing happens
    // Two lines a routine, r0 and "r done", for 50 routines.
    EXPECT_EQ(trace.size(), 100u);
}

TEST(Routine, ManyRoutinesOfEveryWaitResumeInStartOrderLikeASimpleModel) {
    // Enough routines that the scheduler takes its bulk paths; whatever each
    // waits for, those ready in a frame resume in the order they were started.
    // Waits are multiples of 1/64 s against 1/8 s frames: no rounding to model.
    constexpr int kCount = 240;
    constexpr int kFrames = 30;
    TimeFixture f;
    std::vector<int> resumed;  // routine indices, in resume order
    // Off on each third frame, so the condition waits sometimes hold for one frame and sometimes
    // end at the first chance.
    const auto flagOn = [](int frame) { return frame % 3 != 0; };
    bool flag = false;
    auto body = [](int i, std::vector<int>& out, const bool& g) -> Routine {
        for (;;) {
            // The remainder by 4 picks the kind of wait and the remainders by 23 and 29 its
            // length, so neighbours in start order come due on different frames. The longest timed
            // wait is 28/64 s, or 3.5 frames.
            switch (i % 4) {
                case 0:
                    co_await WaitSeconds{double(i % 23) / 64};
                    break;
                case 1:
                    co_await WaitUnscaledSeconds{double(i % 29) / 64};
                    break;
                case 2:
                    co_await NextFrame{};
                    break;
                default:
                    co_await WaitUntil{[&g] { return g; }};
                    break;
            }
            out.push_back(i);
        }
    };
    for (int i = 0; i < kCount; ++i) f.scheduler.StartRoutine({}, body(i, resumed, flag));

    // The model: each routine's wait is made on frame `last` (1 for the wait
    // made before frame 1) and ends on the first later frame that satisfies it.
    std::vector<int> last(kCount, 1);
    const auto endsOn = [&](int i, int frame) {
        // A wait cannot end on the frame it was made, not even one of zero length, so routine 0
        // resumes once a frame from frame 2 on.
        if (frame <= last[i]) return false;
        switch (i % 4) {
            case 0:
                // In units of 1/64 s a frame is 8 long. Routine 20 waits 20 units: made on frame 1
                // it is due at 28, which frame 3 (24) misses and frame 4 (32) meets.
                return frame * 8 >= last[i] * 8 + (i % 23);
            case 1:
                return frame * 8 >= last[i] * 8 + (i % 29);
            case 2:
                return true;
            default:
                return flagOn(frame);
        }
    };
    for (int frame = 1; frame <= kFrames; ++frame) {
        resumed.clear();
        flag = flagOn(frame);
        f.Frame(kEighth);
        std::vector<int> want;
        for (int i = 0; i < kCount; ++i) {
            if (!endsOn(i, frame)) continue;
            want.push_back(i);
            // The routine loops and makes its next wait on this frame, so that wait counts from
            // here and not from the moment the last one was due. Routine 20, resumed on frame 4,
            // is next due at 32 + 20 = 52, which is frame 7.
            last[i] = frame;
        }
        // Comparing the vectors checks the order as well as the set. It stops at the first bad
        // frame, since the model would be out of step afterwards.
        ASSERT_EQ(resumed, want) << "frame " << frame;
    }
}

TEST(Routine, OneOwnerWithManyRoutinesKeepsItsBookkeepingAsTheyEnd) {
    // Routines of one owner end in a scrambled order (finished, stopped by id);
    // StopRoutines must then stop exactly the ones still running.
    TimeFixture f;
    Trace trace;
    auto owner = f.host.Add("owner", {});
    std::vector<kv::RoutineId> ids;
    // 7 and 30 share no factor, so the 90 starts give each length from 0 to 29 three times, out of
    // order. Length n ends on frame n + 1.
    for (int i = 0; i < 90; ++i)
        ids.push_back(f.scheduler.StartRoutine(owner, Steps(trace, "r", (i * 7) % 30)));
    f.Frames(8, kEighth);
    // Some of these ids have already finished, as lengths 0 to 7 are done after 8 frames; stopping
    // them must change nothing.
    for (std::size_t i = 0; i < ids.size(); i += 4) f.scheduler.StopRoutine(ids[i]);
    f.Frames(4, kEighth);
    std::size_t running = 0;
    for (const auto& id : ids) running += f.scheduler.IsRunning(id);
    // Lengths 12 to 29 would leave 54 after frame 12, and 16 of those were stopped by id, so 38
    // should remain. With none left, the StopRoutines check below would prove nothing.
    ASSERT_GT(running, 0u);
    EXPECT_EQ(f.scheduler.RoutineCount(), running);
    // Another owner's routines move into the freed slots.
    auto other = f.host.Add("other", {});
    std::vector<kv::RoutineId> others;
    for (int i = 0; i < 60; ++i)
        others.push_back(f.scheduler.StartRoutine(other, Steps(trace, "o", 50)));
    // Anything the owner's records still held about ended routines could now point at slots of the
    // other owner, so all 60 of those must survive this call.
    f.scheduler.StopRoutines(owner);
    EXPECT_EQ(f.scheduler.RoutineCount(), others.size());
    for (const auto& id : others) EXPECT_TRUE(f.scheduler.IsRunning(id));
    f.scheduler.StopRoutines(other);
    const std::size_t lines = trace.size();
    // A surviving routine would add a line on each resume, so an unchanged trace shows that none
    // is left.
    f.Frames(40, kEighth);
    EXPECT_EQ(trace.size(), lines);
}

}  // namespace
