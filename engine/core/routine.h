#pragma once

#include <exception>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

// Awaited inside a routine: resume once this many seconds of scaled time have passed.
struct WaitSeconds {
  float seconds = 0;
};

// Awaited inside a routine: resume in the next frame.
struct NextFrame {};

// A resumable routine: a coroutine started on a behaviour with StartRoutine. Its first step
// runs inside the starting call; it then waits on WaitSeconds or NextFrame, and it ends with
// its behaviour. Owns its coroutine frame; move-only.
class Routine {
 public:
  enum class Wait { None, Seconds, Frame };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(WaitSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    coro::suspend_always await_transform(NextFrame) {
      wait = Wait::Frame;
      return {};
    }
  };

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

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  promise_type& Promise() const { return handle_.promise(); }

  // Runs the next step; rethrows whatever the step threw.
  void Resume() {
    Promise().wait = Wait::None;
    handle_.resume();
    if (auto error = std::exchange(Promise().error, nullptr)) std::rethrow_exception(error);
  }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  coro::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
