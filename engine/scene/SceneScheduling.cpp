// Components ask for deferred calls and routines through their own methods;
// this file routes those to the engine's scheduler. Everything is keyed by the
// component's handle, never its address, so a call that comes due after the
// component is gone finds nothing and is dropped.

#include "engine/scene/SceneScheduling.h"

#include <string>

#include "engine/core/Log.h"

namespace kv {
namespace {
Scheduler* g_scheduler = nullptr;

Scheduler* Need(const char* what) {
    if (!g_scheduler) Log::Warning(std::string(what) + " ignored: no scheduler is running");
    return g_scheduler;
}
}  // namespace

void SetSceneScheduler(Scheduler* scheduler) {
    g_scheduler = scheduler;
}
Scheduler* SceneScheduler() {
    return g_scheduler;
}

RoutineId StartRoutine(const Component& owner, Routine routine) {
    Scheduler* s = Need("StartRoutine");
    return s ? s->StartRoutine(owner.id(), std::move(routine)) : RoutineId{};
}

RoutineId StartDetachedRoutine(Routine routine) {
    Scheduler* s = Need("StartRoutine");
    return s ? s->StartRoutine(HandleId{}, std::move(routine)) : RoutineId{};
}

void StopRoutine(RoutineId id) {
    if (g_scheduler) g_scheduler->StopRoutine(id);
}

void StopAllRoutines(const Component& owner) {
    if (g_scheduler) g_scheduler->StopRoutines(owner.id());
}

void Component::Invoke(std::string_view method, double delay) {
    if (Scheduler* s = Need("Invoke")) s->Invoke(id_, method, delay);
}

void Component::InvokeRepeating(std::string_view method, double delay, double period) {
    if (Scheduler* s = Need("InvokeRepeating")) s->InvokeRepeating(id_, method, delay, period);
}

void Component::CancelInvoke() {
    if (g_scheduler) g_scheduler->CancelInvoke(id_);
}

void Component::CancelInvoke(std::string_view method) {
    if (g_scheduler) g_scheduler->CancelInvoke(id_, method);
}

bool Component::IsInvoking() const {
    return g_scheduler && g_scheduler->IsInvoking(id_);
}

bool Component::IsInvoking(std::string_view method) const {
    return g_scheduler && g_scheduler->IsInvoking(id_, method);
}

}  // namespace kv
