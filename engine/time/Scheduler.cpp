// The scheduler runs deferred calls by method name and routines, once per
// frame, on game time.
//
// The decision a reader must know: nothing runs in the Step that made it.
// New calls and new waits go to an incoming list that joins the queues at the
// end of the Step, timed from that frame's game time, so a 0-delay Invoke that
// re-invokes itself runs once per frame instead of looping, and a routine
// started by a call cannot race through waits in the same frame.
//
// Calls and timed waits sit in due queues (a sorted run plus a small heap,
// see internal/DueQueue.h), so a frame costs what is due, not what is
// pending, and a frame where thousands come round again pays one sort and
// merge for them. Cancelling and stopping never search a queue: entries carry
// a generation or token and stale ones are skipped when they surface, with a
// rebuild if they pile up. Routine frames are destroyed
// only when they are not on the stack: stopping a routine from inside itself
// (or from a routine it started) is deferred until it next suspends. Nothing
// here calls out to game code except through ScheduleHost and the routines'
// own bodies and conditions, and every such call is guarded so that a
// throwing body ends one routine, never the game.

#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/GameClock.h"
#include "engine/time/internal/DueQueue.h"

namespace kv {
namespace {

// Frame lengths are sums of doubles; a call due at exactly 1 s must not miss
// the frame that ends at 0.9999999999.
constexpr double kDueTolerance = 1e-9;
constexpr std::uint32_t kNoName = UINT32_MAX;

std::string Describe(HandleId id) {
    return std::to_string(id.index) + ":" + std::to_string(id.generation);
}

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

double NonNegative(double seconds) {
    return seconds > 0 ? seconds : 0;
}  // NaN too

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

enum class Delivery { Done, TargetGone, NoSuchMethod, Failed };

}  // namespace

struct Scheduler::Impl {
    // ---- deferred calls -------------------------------------------------
    struct Call {
        HandleId target;
        std::uint32_t method = kNoName;
        std::uint32_t generation = 1;  // bumped when the slot is retired
        bool live = false;
        bool repeating = false;
        double delay = 0;   // until the first run, from the frame the call was made in
        double period = 0;  // 0 = once per frame
        double first = 0;   // due time of the first run, fixed when it joins the queue
        double runs = 0;    // occurrences taken or skipped since `first`
        std::uint64_t order = 0;
        long long lastStep = -1;
        int runsThisStep = 0;
        std::uint32_t posInTarget = 0;  // in callsByTarget[target], so retiring is O(1)
    };
    struct CallRef {
        double due;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
    };

    // ---- routines ---------------------------------------------------------
    struct RoutineSlot {
        Routine routine;
        HandleId owner;
        std::uint32_t generation = 0;  // of its RoutineId; 0 = free slot
        std::uint64_t order = 0;       // start order; ready routines resume by it
        std::uint64_t token = 0;       // bumped on every wait and stop: stale entries miss it
        bool executing = false;        // its body or its condition is on the stack right now
        bool stopRequested = false;
        std::uint32_t posInOwner = 0;  // in routinesByOwner[owner], so ending is O(1)
    };
    struct WaitRef {
        double due;  // seconds from the frame's time while incoming
        std::uint64_t order;
        std::uint32_t slot;
        detail::WaitKind kind;
        std::uint64_t token;
    };

    ScheduleHost* host = nullptr;
    double now = 0;
    double unscaledNow = 0;
    long long steps = 0;
    bool stepping = false;

    std::vector<Call> calls;
    std::vector<std::uint32_t> freeCalls;
    std::size_t liveCalls = 0;
    std::uint64_t nextCallOrder = 1;
    detail::DueQueue<CallRef> callQueue;
    std::vector<CallRef> incomingCalls;  // timed when they join, at the end of a Step
    std::vector<CallRef> laterCalls;     // already timed, but not for this Step
    std::unordered_map<HandleId, std::vector<std::uint32_t>> callsByTarget;
    std::deque<std::string> names;  // a deque: CallByName holds a view while calls are added
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> nameIds;

    std::vector<RoutineSlot> routines;
    std::vector<std::uint32_t> freeRoutines;
    std::size_t runningRoutines = 0;
    std::uint64_t nextRoutineOrder = 1;
    detail::DueQueue<WaitRef> timers;          // on game time
    detail::DueQueue<WaitRef> unscaledTimers;  // on real time
    std::vector<WaitRef> timerBatch;           // scratch for FlushIncoming
    std::vector<WaitRef> unscaledBatch;
    std::vector<std::size_t> readyRuns;  // where each source starts in `ready`
    std::vector<WaitRef> nextFrame;
    std::vector<WaitRef> until;
    std::vector<WaitRef> incomingWaits;
    std::vector<WaitRef> ready;
    std::unordered_map<HandleId, std::vector<std::uint32_t>> routinesByOwner;

    // ---- names ------------------------------------------------------------
    std::uint32_t Intern(std::string_view name) {
        auto it = nameIds.find(name);
        if (it != nameIds.end()) return it->second;
        const auto id = std::uint32_t(names.size());
        names.emplace_back(name);
        nameIds.emplace(names.back(), id);
        return id;
    }
    std::uint32_t FindName(std::string_view name) const {
        auto it = nameIds.find(name);
        return it == nameIds.end() ? kNoName : it->second;
    }

    // ---- calls --------------------------------------------------------------
    bool Valid(const CallRef& ref) const {
        return ref.slot < calls.size() && calls[ref.slot].live &&
               calls[ref.slot].generation == ref.generation;
    }

    void AddCall(HandleId target, std::string_view method, double delay, bool repeating,
                 double period) {
        if (std::isnan(delay)) {
            Log::Warning("Invoke of '" + std::string(method) + "' with a NaN delay; using 0");
        }
        std::uint32_t slot;
        if (!freeCalls.empty()) {
            slot = freeCalls.back();
            freeCalls.pop_back();
        } else {
            slot = std::uint32_t(calls.size());
            calls.emplace_back();
        }
        Call& c = calls[slot];
        c.target = target;
        c.method = Intern(method);
        c.live = true;
        c.repeating = repeating;
        c.delay = NonNegative(delay);
        c.period = NonNegative(period);
        c.first = 0;
        c.runs = 0;
        c.order = nextCallOrder++;
        c.lastStep = -1;
        c.runsThisStep = 0;
        ++liveCalls;
        auto& list = callsByTarget[target];
        c.posInTarget = std::uint32_t(list.size());
        list.push_back(slot);
        incomingCalls.push_back({0, c.order, slot, c.generation});
    }

    void Unlink(std::uint32_t slot) {
        Call& c = calls[slot];
        c.live = false;
        if (++c.generation == 0) c.generation = 1;
        freeCalls.push_back(slot);
        --liveCalls;
    }

    // Swap-removes `slot` from a target's or owner's list, keeping the moved
    // entry's recorded position right. A component that scheduled thousands of
    // things must not pay for a search each time one of them ends.
    template <typename Map, typename Position>
    static void RemoveFromList(Map& map, HandleId key, std::uint32_t slot, std::uint32_t pos,
                               Position position) {
        auto it = map.find(key);
        if (it == map.end()) return;
        auto& list = it->second;
        if (pos < list.size() && list[pos] == slot) {
            list[pos] = list.back();
            position(list[pos]) = pos;
            list.pop_back();
        }
        if (list.empty()) map.erase(it);
    }

    void Retire(std::uint32_t slot) {
        RemoveFromList(callsByTarget, calls[slot].target, slot, calls[slot].posInTarget,
                       [this](std::uint32_t s) -> std::uint32_t& { return calls[s].posInTarget; });
        Unlink(slot);
    }

    Delivery Deliver(HandleId target, std::uint32_t method, bool repeating) {
        const std::string& name = names[method];
        const char* what = repeating ? "Repeating call" : "Call";
        const char* outcome = repeating ? "cancelled" : "dropped";
        if (!host) {
            Log::Warning(std::string(what) + " to '" + name + "' " + outcome +
                         ": the scheduler has no scene to call into");
            return Delivery::NoSuchMethod;
        }
        try {
            if (!host->IsAlive(target)) return Delivery::TargetGone;
            if (host->CallByName(target, name)) return Delivery::Done;
        } catch (...) {
            Log::Error(std::string(what) + " to '" + name + "' on " + Describe(target) +
                       " threw (" + ExceptionText(std::current_exception()) + "); " + outcome);
            return Delivery::Failed;
        }
        Log::Warning(std::string(what) + " to '" + name + "' on " + Describe(target) + " " +
                     outcome + ": no method of that name is registered");
        return Delivery::NoSuchMethod;
    }

    void Reschedule(const CallRef& ref) {
        Call& c = calls[ref.slot];
        if (c.lastStep != steps) {
            c.lastStep = steps;
            c.runsThisStep = 0;
        }
        ++c.runsThisStep;
        if (c.period <= 0) {
            laterCalls.push_back({now, c.order, ref.slot, c.generation});
            return;
        }
        c.runs += 1;
        double due = c.first + c.runs * c.period;
        if (c.runsThisStep >= kMaxRunsPerCallPerStep && due <= now + kDueTolerance) {
            // Skip what this frame could not take; carry on from the next occurrence.
            c.runs = std::max(c.runs, std::floor((now + kDueTolerance - c.first) / c.period) + 1);
            due = c.first + c.runs * c.period;
            laterCalls.push_back({due, c.order, ref.slot, c.generation});
            return;
        }
        if (due <= now + kDueTolerance) {
            callQueue.Push(CallRef{due, c.order, ref.slot, c.generation});  // due again this frame
        } else {
            laterCalls.push_back({due, c.order, ref.slot, c.generation});
        }
    }

    void RunDueCalls() {
        while (callQueue.HasDue(now + kDueTolerance)) {
            const CallRef ref = callQueue.Pop();
            if (!Valid(ref)) continue;
            const Call& c = calls[ref.slot];
            const HandleId target = c.target;
            const std::uint32_t method = c.method;
            if (!c.repeating) {
                // No longer pending while it runs: it may invoke itself again.
                Retire(ref.slot);
                Deliver(target, method, false);
                continue;
            }
            const Delivery result = Deliver(target, method, true);
            if (!Valid(ref)) continue;  // cancelled from inside its own call
            if (result != Delivery::Done) {
                Retire(ref.slot);
                continue;
            }
            Reschedule(ref);
        }
    }

    // ---- routines -----------------------------------------------------------
    bool Valid(const WaitRef& ref) const {
        if (ref.slot >= routines.size()) return false;
        const RoutineSlot& s = routines[ref.slot];
        return s.generation != 0 && !s.stopRequested && s.token == ref.token;
    }

    bool IsRunning(RoutineId id) const {
        return id.generation != 0 && id.index < routines.size() &&
               routines[id.index].generation == id.generation && !routines[id.index].stopRequested;
    }

    void ReportFailure(std::uint32_t slot, const std::exception_ptr& error, const char* where) {
        const RoutineSlot& s = routines[slot];
        Log::Error(std::string("Routine ") + Describe({slot, s.generation}) + " (owner " +
                   Describe(s.owner) + ") ended: " + where + " threw (" + ExceptionText(error) +
                   ")");
    }

    void EndRoutine(std::uint32_t slot) {
        RoutineSlot& s = routines[slot];
        if (!s.stopRequested) --runningRoutines;
        if (s.owner) {
            RemoveFromList(
                routinesByOwner, s.owner, slot, s.posInOwner,
                [this](std::uint32_t r) -> std::uint32_t& { return routines[r].posInOwner; });
        }
        Routine doomed = std::move(s.routine);
        s.owner = {};
        s.generation = 0;
        ++s.token;
        s.executing = false;
        s.stopRequested = false;
        freeRoutines.push_back(slot);
        // `doomed` goes out of scope last: the frame's destructors may call back
        // into the scheduler, which is consistent by now.
    }

    void RegisterWait(std::uint32_t slot) {
        RoutineSlot& s = routines[slot];
        const detail::RoutineWait& wait = s.routine.handle_.promise().wait;
        detail::WaitKind kind = wait.kind;
        if (kind == detail::WaitKind::None ||
            (kind == detail::WaitKind::Until && !wait.condition)) {
            kind = detail::WaitKind::NextFrame;
        }
        ++s.token;
        incomingWaits.push_back({NonNegative(wait.seconds), s.order, slot, kind, s.token});
    }

    void Resume(std::uint32_t slot) {
        {
            RoutineSlot& s = routines[slot];
            s.executing = true;
            ++s.token;
            coro::coroutine_handle<> leaf = s.routine.handle_.promise().leaf;
            leaf.resume();  // the body may start, stop or grow `routines`
        }
        RoutineSlot& s = routines[slot];
        s.executing = false;
        const Routine::Handle body = s.routine.handle_;
        if (body.done()) {
            if (body.promise().exception) ReportFailure(slot, body.promise().exception, "its body");
            EndRoutine(slot);
        } else if (s.stopRequested) {
            EndRoutine(slot);
        } else {
            RegisterWait(slot);
        }
    }

    RoutineId Start(HandleId owner, Routine routine) {
        if (!routine.IsValid() || routine.handle_.done()) {
            Log::Warning("StartRoutine: nothing to run (an empty or finished routine)");
            return {};
        }
        std::uint32_t slot;
        if (!freeRoutines.empty()) {
            slot = freeRoutines.back();
            freeRoutines.pop_back();
        } else {
            slot = std::uint32_t(routines.size());
            routines.emplace_back();
        }
        RoutineSlot& s = routines[slot];
        s.routine = std::move(routine);
        s.routine.handle_.promise().leaf = s.routine.handle_;
        s.owner = owner;
        s.generation = NextGeneration();
        s.order = nextRoutineOrder++;
        ++runningRoutines;
        if (owner) {
            auto& list = routinesByOwner[owner];
            s.posInOwner = std::uint32_t(list.size());
            list.push_back(slot);
        }
        const RoutineId id{slot, s.generation};
        Resume(slot);
        return id;
    }

    void Stop(RoutineId id) {
        if (!IsRunning(id)) return;
        RoutineSlot& s = routines[id.index];
        if (s.executing) {
            // Its frame is on the stack: it is destroyed when it next suspends.
            s.stopRequested = true;
            --runningRoutines;
            return;
        }
        EndRoutine(id.index);
    }

    bool OwnerGone(const RoutineSlot& s) const {
        return host && s.owner && !host->IsAlive(s.owner);
    }

    void CollectReady() {
        ready.clear();
        readyRuns.clear();
        readyRuns.push_back(0);
        while (timers.HasDue(now + kDueTolerance)) {
            const WaitRef ref = timers.Pop();
            if (Valid(ref)) ready.push_back(ref);
        }
        readyRuns.push_back(ready.size());
        while (unscaledTimers.HasDue(unscaledNow + kDueTolerance)) {
            const WaitRef ref = unscaledTimers.Pop();
            if (Valid(ref)) ready.push_back(ref);
        }
        readyRuns.push_back(ready.size());
        for (const WaitRef& ref : nextFrame) {
            if (Valid(ref)) ready.push_back(ref);
        }
        nextFrame.clear();
        readyRuns.push_back(ready.size());

        // Conditions are game code: they may start or stop routines, but new
        // waits only ever go to incomingWaits, so `until` holds still here.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < until.size(); ++i) {
            const WaitRef ref = until[i];
            if (!Valid(ref)) continue;
            // A condition usually reads its owner ([this] { return doorsShut; }):
            // once the owner is gone, asking it would touch a dead component.
            if (OwnerGone(routines[ref.slot])) {
                EndRoutine(ref.slot);
                continue;
            }
            bool met = false;
            std::exception_ptr error;
            {
                RoutineSlot& s = routines[ref.slot];
                s.executing = true;
                const auto& condition = *s.routine.handle_.promise().wait.condition;
                try {
                    met = condition();
                } catch (...) {
                    error = std::current_exception();
                }
            }
            RoutineSlot& s = routines[ref.slot];
            s.executing = false;
            if (error) ReportFailure(ref.slot, error, "its wait condition");
            if (error || s.stopRequested) {
                EndRoutine(ref.slot);
            } else if (met) {
                ready.push_back(ref);
            } else {
                until[kept++] = ref;
            }
        }
        until.resize(kept);
        readyRuns.push_back(ready.size());
        SortReadyByStartOrder();
    }

    // Each source hands over its routines mostly in start order already, so
    // sorting the sources one by one and merging them is close to a single pass.
    void SortReadyByStartOrder() {
        const auto byOrder = [](const WaitRef& a, const WaitRef& b) { return a.order < b.order; };
        if (std::is_sorted(ready.begin(), ready.end(), byOrder)) return;
        const auto at = [this](std::size_t i) { return ready.begin() + std::ptrdiff_t(i); };
        for (std::size_t run = 0; run + 1 < readyRuns.size(); ++run) {
            if (!std::is_sorted(at(readyRuns[run]), at(readyRuns[run + 1]), byOrder))
                std::sort(at(readyRuns[run]), at(readyRuns[run + 1]), byOrder);
        }
        for (std::size_t run = 1; run + 1 < readyRuns.size(); ++run)
            std::inplace_merge(ready.begin(), at(readyRuns[run]), at(readyRuns[run + 1]), byOrder);
    }

    void ResumeReady() {
        for (const WaitRef& ref : ready) {
            if (!Valid(ref)) continue;  // stopped by a routine that ran before it
            if (OwnerGone(routines[ref.slot])) {
                EndRoutine(ref.slot);
                continue;
            }
            Resume(ref.slot);
        }
        ready.clear();
    }

    // ---- end of a Step --------------------------------------------------------
    void FlushIncoming() {
        for (const CallRef& ref : incomingCalls) {
            if (!Valid(ref)) continue;
            Call& c = calls[ref.slot];
            c.first = now + c.delay;
            c.runs = 0;
            laterCalls.push_back(CallRef{c.first, c.order, ref.slot, ref.generation});
        }
        incomingCalls.clear();
        laterCalls.erase(std::remove_if(laterCalls.begin(), laterCalls.end(),
                                        [this](const CallRef& r) { return !Valid(r); }),
                         laterCalls.end());
        callQueue.PushBatch(laterCalls);

        for (WaitRef ref : incomingWaits) {
            if (!Valid(ref)) continue;
            switch (ref.kind) {
                case detail::WaitKind::Seconds:
                    ref.due += now;
                    timerBatch.push_back(ref);
                    break;
                case detail::WaitKind::UnscaledSeconds:
                    ref.due += unscaledNow;
                    unscaledBatch.push_back(ref);
                    break;
                case detail::WaitKind::Until:
                    until.push_back(ref);
                    break;
                default:
                    nextFrame.push_back(ref);
                    break;
            }
        }
        incomingWaits.clear();
        timers.PushBatch(timerBatch);
        unscaledTimers.PushBatch(unscaledBatch);
    }

    void Compact() {
        callQueue.Compact(liveCalls, [this](const CallRef& r) { return Valid(r); });
        timers.Compact(runningRoutines, [this](const WaitRef& r) { return Valid(r); });
        unscaledTimers.Compact(runningRoutines, [this](const WaitRef& r) { return Valid(r); });
    }

    void Step(const GameClock& clock) {
        if (stepping) {
            Log::Error("Scheduler::Step called from inside a Step; ignored");
            return;
        }
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{stepping};
        stepping = true;
        ++steps;
        const double delta = clock.deltaTime();
        const double unscaledDelta = clock.unscaledDeltaTime();
        if (std::isfinite(delta)) now += NonNegative(delta);
        if (std::isfinite(unscaledDelta)) unscaledNow += NonNegative(unscaledDelta);
        RunDueCalls();
        CollectReady();
        ResumeReady();
        FlushIncoming();
        Compact();
    }

    void CancelAllCalls() {
        for (std::size_t slot = 0; slot < calls.size(); ++slot) {
            if (calls[slot].live) Unlink(std::uint32_t(slot));
        }
        callsByTarget.clear();
        callQueue.Clear();
        incomingCalls.clear();
        laterCalls.clear();
    }

    std::vector<RoutineId> LiveRoutines() const {
        std::vector<RoutineId> ids;
        for (std::size_t slot = 0; slot < routines.size(); ++slot) {
            if (routines[slot].generation != 0 && !routines[slot].stopRequested)
                ids.push_back({std::uint32_t(slot), routines[slot].generation});
        }
        return ids;
    }

    void DestroyAllRoutines() {
        // A frame's destructors could start new routines; a few passes catch those.
        for (int pass = 0; pass < 8; ++pass) {
            bool any = false;
            for (std::size_t slot = 0; slot < routines.size(); ++slot) {
                if (routines[slot].generation == 0) continue;
                any = true;
                EndRoutine(std::uint32_t(slot));
            }
            if (!any) break;
        }
    }
};

Scheduler::Scheduler(ScheduleHost* host) : impl_(std::make_unique<Impl>()) {
    impl_->host = host;
}

Scheduler::~Scheduler() {
    impl_->DestroyAllRoutines();
}

void Scheduler::SetHost(ScheduleHost* host) {
    impl_->host = host;
}

void Scheduler::Invoke(HandleId target, std::string_view method, double delay) {
    impl_->AddCall(target, method, delay, false, 0);
}

void Scheduler::InvokeRepeating(HandleId target, std::string_view method, double delay,
                                double period) {
    if (std::isnan(period)) {
        Log::Warning("InvokeRepeating of '" + std::string(method) +
                     "' with a NaN period; it runs once per frame");
    }
    impl_->AddCall(target, method, delay, true, period);
}

void Scheduler::CancelInvoke(HandleId target) {
    auto it = impl_->callsByTarget.find(target);
    if (it == impl_->callsByTarget.end()) return;
    const std::vector<std::uint32_t> slots = std::move(it->second);
    impl_->callsByTarget.erase(it);
    for (std::uint32_t slot : slots) impl_->Unlink(slot);
}

void Scheduler::CancelInvoke(HandleId target, std::string_view method) {
    const std::uint32_t name = impl_->FindName(method);
    if (name == kNoName) return;
    auto it = impl_->callsByTarget.find(target);
    if (it == impl_->callsByTarget.end()) return;
    auto& list = it->second;
    std::size_t kept = 0;
    for (std::uint32_t slot : list) {
        if (impl_->calls[slot].method == name) {
            impl_->Unlink(slot);
        } else {
            impl_->calls[slot].posInTarget = std::uint32_t(kept);
            list[kept++] = slot;
        }
    }
    list.resize(kept);
    if (list.empty()) impl_->callsByTarget.erase(it);
}

bool Scheduler::IsInvoking(HandleId target) const {
    return impl_->callsByTarget.contains(target);
}

bool Scheduler::IsInvoking(HandleId target, std::string_view method) const {
    const std::uint32_t name = impl_->FindName(method);
    if (name == kNoName) return false;
    auto it = impl_->callsByTarget.find(target);
    if (it == impl_->callsByTarget.end()) return false;
    for (std::uint32_t slot : it->second) {
        if (impl_->calls[slot].method == name) return true;
    }
    return false;
}

RoutineId Scheduler::StartRoutine(HandleId owner, Routine routine) {
    return impl_->Start(owner, std::move(routine));
}

void Scheduler::StopRoutine(RoutineId id) {
    impl_->Stop(id);
}

void Scheduler::StopRoutines(HandleId owner) {
    if (!owner) return;  // ownerless routines are only stopped one by one or by CancelAll
    auto it = impl_->routinesByOwner.find(owner);
    if (it == impl_->routinesByOwner.end()) return;
    std::vector<RoutineId> ids;
    for (std::uint32_t slot : it->second) {
        // Only ever this owner's: a slot is never stopped on another's behalf.
        if (impl_->routines[slot].owner == owner)
            ids.push_back({slot, impl_->routines[slot].generation});
    }
    for (RoutineId id : ids) impl_->Stop(id);
}

bool Scheduler::IsRunning(RoutineId id) const {
    return impl_->IsRunning(id);
}

void Scheduler::Step(const GameClock& clock) {
    impl_->Step(clock);
}

void Scheduler::CancelAll() {
    impl_->CancelAllCalls();
    for (RoutineId id : impl_->LiveRoutines()) impl_->Stop(id);
}

std::size_t Scheduler::PendingCallCount() const {
    return impl_->liveCalls;
}

std::size_t Scheduler::RoutineCount() const {
    return impl_->runningRoutines;
}

}  // namespace kv
