#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace engine {

// A shared_ptr that threads read and swap without a data race, as
// std::atomic<std::shared_ptr<T>> does, which not every standard library has (clang 14's
// libc++ lacks it). Each call holds a lock only for the copy of one pointer.
template <class T>
class SharedSlot {
 public:
  std::shared_ptr<T> load() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return value_;
  }

  // Stores desired if the slot still holds expected (the same pointer) and returns true;
  // otherwise copies what it holds into expected and returns false.
  bool compare_exchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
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

}  // namespace engine
