// The C++20 coroutine types under one name for every standard library the game is built with: the
// browser build's (libc++ 13) still ships them as <experimental/coroutine>, which its compiler takes
// for C++20 coroutines all the same.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
