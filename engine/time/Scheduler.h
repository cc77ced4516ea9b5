#pragma once
// Deferred calls by method name and routines, stepped once per frame on game
// time. The scene owns one Scheduler and implements ScheduleHost for it.
//
// Timing rule: a call or wait starts counting at the game time of the frame in
// which it was made, and is looked at from the next Step on, never in the Step
// that made it. Anything made between two Steps belongs to the frame whose Step
// comes next (the engine steps the scheduler after the frame's update). So
// Invoke(..., 0) and WaitSeconds(0) both mean "next frame", and a call that
// re-invokes itself with no delay runs once per frame, not forever.
//
// Pause (time scale 0): calls and WaitSeconds stand still, as game time does;
// WaitUnscaledSeconds keeps counting real time. A WaitUntil condition is
// asked every frame, paused or not, because it waits on the world, not on the
// clock; a routine resumes on the frame its condition is first seen true. A
// routine whose owner is gone is neither resumed nor asked its condition.

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "engine/time/Routine.h"

namespace kv {

/// What the scheduler needs from the scene: whether a target still exists and
/// a way to call one of its registered methods.
class ScheduleHost {
public:
    virtual ~ScheduleHost() = default;
    /// The component still exists (inactive counts as existing).
    virtual bool IsAlive(HandleId target) const = 0;
    /// False if the target has no such registered method.
    virtual bool CallByName(HandleId target, std::string_view method) = 0;
};

using RoutineId = HandleId;

class Scheduler {
public:
    /// A repeating call runs at most this often in one Step; the occurrences
    /// beyond it are skipped, like the physics catch-up cap.
    static constexpr int kMaxRunsPerCallPerStep = 1000;

    explicit Scheduler(ScheduleHost* host = nullptr);
    ~Scheduler();  // destroys every routine's frame
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void SetHost(ScheduleHost* host);

    /// Calls `method` on `target` after `delay` seconds of game time. Negative
    /// delays count as 0. Calls on a target that is gone by then are dropped.
    void Invoke(HandleId target, std::string_view method, double delay);
    /// As Invoke, then again every `period` seconds; a period shorter than a
    /// frame runs as many times as are due. A period of 0 or less runs once per frame.
    void InvokeRepeating(HandleId target, std::string_view method, double delay, double period);
    void CancelInvoke(HandleId target);  // all of the target's calls
    void CancelInvoke(HandleId target, std::string_view method);
    bool IsInvoking(HandleId target) const;
    bool IsInvoking(HandleId target, std::string_view method) const;

    /// Runs the body at once up to its first wait (a routine that never waits
    /// finishes inside this call; its id then reads as not running). An owner
    /// whose host reports it gone has its routines stopped before they resume.
    RoutineId StartRoutine(HandleId owner, Routine routine);
    /// Stops and destroys the routine. From inside the routine itself it runs
    /// on to its next wait and is destroyed there.
    void StopRoutine(RoutineId id);
    /// The scene calls this when the owner's object is deactivated or destroyed.
    void StopRoutines(HandleId owner);
    bool IsRunning(RoutineId id) const;

    /// One frame: first the due deferred calls (in due order, ties in the order
    /// they were made), then the routines whose wait is over (in the order they
    /// were started). Call once per frame, after the frame's update.
    void Step(const GameClock& clock);

    /// Cancels every call and stops every routine (a scene load).
    void CancelAll();

    std::size_t PendingCallCount() const;
    std::size_t RoutineCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
