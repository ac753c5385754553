#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   Routine Blink() {
//       while (true) { flash(); co_await wait_seconds(0.5f); }
//   }
//   start_routine(Blink());
//
// A routine runs its first step inside start_routine, then resumes in the routine
// phase of the frame. It ends when it returns or when its object stops being active
// in the scene or is removed. Waiting allocates nothing.

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/routine_coroutine.h"

namespace platform {

class RoutineScheduler;

enum class WaitKind { none, next_frame, scaled_seconds, real_seconds };

struct Wait {
    WaitKind kind = WaitKind::none;
    double until = 0;               // scheduler time at which it may resume
    std::uint64_t after_frame = 0;  // never resumes in this frame or earlier
};

class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        Wait wait;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    coro::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    coro::coroutine_handle<promise_type> handle_;
};

// Awaitables. They record the wait in the promise; the scheduler decides when to resume.
struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter next_frame() {
    return {WaitKind::next_frame, 0};
}
inline WaitAwaiter wait_seconds(float scaled_seconds) {
    return {WaitKind::scaled_seconds, scaled_seconds};
}
inline WaitAwaiter wait_real_seconds(float seconds) {
    return {WaitKind::real_seconds, seconds};
}

}  // namespace platform
