#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

// A shared pointer that threads load and swap atomically: std::atomic<std::shared_ptr<T>>
// where the standard library has it, else the same operations behind a mutex (the libc++ of
// the web build's Emscripten lacks it).
#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicShared = std::atomic<std::shared_ptr<T>>;
#else
template <class T>
class AtomicShared {
 public:
  std::shared_ptr<T> load() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return value_;
  }
  // As std::atomic's: stores desired when the value is expected, else loads it into expected.
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (value_ == expected) {
      value_ = std::move(desired);
      return true;
    }
    expected = value_;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};
#endif

}  // namespace engine
