#pragma once
// Routines: game logic written as straight-line C++20 coroutines that wait on
// game time, real time, a condition or the next frame, e.g.
//
//     Routine Station::ieCloseDoors() {
//         co_await WaitSeconds(1.5);
//         co_await WaitUntil([this] { return platformClear; });
//         co_await ieDepart();          // a nested routine; resumes here when it ends
//     }
//
// A Routine does nothing until it is handed to Scheduler::StartRoutine, which
// owns it from then on. Only the waits below (and other Routines) can be
// awaited inside one.

#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Forward.h"
#include "engine/time/Coroutine.h"

namespace kv {

/// Game (scaled) seconds. 0 = the next frame. Stands still while the time scale is 0.
struct WaitSeconds {
    double seconds = 0;
};
/// Real seconds: keeps running while the game is paused.
struct WaitUnscaledSeconds {
    double seconds = 0;
};
/// Checked once per frame from the next frame on, even while the game is paused;
/// resumes on the frame it is first true. An empty condition counts as met.
struct WaitUntil {
    std::function<bool()> condition;
};
struct NextFrame {};

class Routine;

namespace detail {

enum class WaitKind { None, Seconds, UnscaledSeconds, Until, NextFrame };

// What the innermost routine waits for. The condition itself stays in the
// awaiter, which lives in the waiting routine's frame until the wait ends, so
// a wait costs no copy of it; the scheduler stops asking before the frame goes.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    const std::function<bool()>* condition = nullptr;
};

struct WaitAwaiter;
struct NestedAwaiter;
struct FinalAwaiter;

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    /// Holds a body (not moved from, not yet destroyed).
    bool IsValid() const { return bool(handle_); }

private:
    friend class Scheduler;
    friend struct detail::NestedAwaiter;

    explicit Routine(Handle handle) : handle_(handle) {}
    void Release() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

namespace detail {

struct WaitAwaiter {
    Routine::promise_type* self;
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;  // Until only
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(coro::coroutine_handle<> here) noexcept;
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    Routine child;
    inline bool await_ready() const noexcept;
    inline coro::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
    inline void await_resume() const;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    inline coro::coroutine_handle<> await_suspend(Routine::Handle done) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::promise_type {
    // Every routine of a nested chain points at the outermost one, which
    // records what the innermost is waiting for: the scheduler only ever
    // talks to the outermost.
    promise_type* root = this;
    coro::coroutine_handle<> continuation;  // the routine awaiting this one
    coro::coroutine_handle<> leaf;          // outermost only: where to resume
    detail::RoutineWait wait;               // outermost only
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    detail::WaitAwaiter await_transform(WaitSeconds w) {
        return {this, detail::WaitKind::Seconds, w.seconds, {}};
    }
    detail::WaitAwaiter await_transform(WaitUnscaledSeconds w) {
        return {this, detail::WaitKind::UnscaledSeconds, w.seconds, {}};
    }
    detail::WaitAwaiter await_transform(WaitUntil w) {
        return {this, detail::WaitKind::Until, 0, std::move(w.condition)};
    }
    detail::WaitAwaiter await_transform(NextFrame) {
        return {this, detail::WaitKind::NextFrame, 0, {}};
    }
    detail::NestedAwaiter await_transform(Routine child) { return {std::move(child)}; }
};

namespace detail {

void WaitAwaiter::await_suspend(coro::coroutine_handle<> here) noexcept {
    self->root->wait = {kind, seconds, condition ? &condition : nullptr};
    self->root->leaf = here;
}

bool NestedAwaiter::await_ready() const noexcept {
    return !child.handle_ || child.handle_.done();
}

coro::coroutine_handle<> NestedAwaiter::await_suspend(Routine::Handle parent) noexcept {
    Routine::promise_type& inner = child.handle_.promise();
    inner.continuation = parent;
    inner.root = parent.promise().root;
    inner.root->leaf = child.handle_;
    return child.handle_;  // run the child now, on this frame's time
}

void NestedAwaiter::await_resume() const {
    // A failure inside the child carries on in the caller, which may catch it.
    if (child.handle_ && child.handle_.promise().exception)
        std::rethrow_exception(child.handle_.promise().exception);
}

coro::coroutine_handle<> FinalAwaiter::await_suspend(Routine::Handle done) noexcept {
    Routine::promise_type& p = done.promise();
    if (!p.continuation) return coro::noop_coroutine();
    p.root->leaf = p.continuation;
    return p.continuation;
}

}  // namespace detail

}  // namespace kv
