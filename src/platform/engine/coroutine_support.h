#pragma once
// The coroutine library under one name for every compiler the game is built with: g++ 12 has
// <coroutine>, while the clang 14 and libc++ of the browser build have only the pre-standard
// <experimental/coroutine>, with the same handle and awaiters in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rf::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rf::coro
#else
#include <experimental/coroutine>
namespace rf::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rf::coro
#endif
