#pragma once
// The coroutine library under one name. The desktop's standard library has
// <coroutine>; the web toolchain's (clang 14's libc++) has only the older
// <experimental/coroutine>, which clang 14 still accepts for C++20 coroutines.
// Routines name kv::coro::... and never care which one they got.

#if __has_include(<coroutine>)
#include <coroutine>
namespace kv::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace kv::coro
#else
// clang reports every coroutine built on the older header as deprecated, at
// the coroutine, not here: the note stays off for whatever includes this.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#include <experimental/coroutine>
namespace kv::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace kv::coro
#endif
