#pragma once
// Routines and deferred calls as components use them. The engine hands its
// scheduler in once; components then start routines on themselves, and a
// method registered by name that returns a Routine starts it when called by
// name (a deferred call, a command, a scenario step), as game code expects.

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace kv {

/// The scheduler that components' calls and routines go to; nullptr = none
/// (calls are dropped with a log line, so a test without an engine is safe).
void SetSceneScheduler(Scheduler* scheduler);
Scheduler* SceneScheduler();

/// Starts a routine owned by the component: it stops when the component's
/// object is deactivated or destroyed. An empty id if there is no scheduler.
RoutineId StartRoutine(const Component& owner, Routine routine);
/// Starts a routine owned by nobody (static code): only a full reset ends it early.
RoutineId StartDetachedRoutine(Routine routine);
void StopRoutine(RoutineId id);
void StopAllRoutines(const Component& owner);

/// A by-name call of a method that returns a Routine starts that routine.
template <>
struct MethodReturn<Routine> {
    template <class Call>
    static void Run(void* self, Call&& call, Value* result) {
        Routine r = call();
        if (self)
            StartRoutine(*static_cast<Component*>(self), std::move(r));
        else
            StartDetachedRoutine(std::move(r));
        if (result) *result = Value();
    }
};

}  // namespace kv
