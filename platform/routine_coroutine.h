#pragma once
// The coroutine names routines use, from <coroutine> where the standard library has it and from
// <experimental/coroutine> where it is older (the web toolchain's libc++).

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::coro
#endif
