/*
 * Gives each thread a number on first request and uses it to tell the queue's own thread from
 * others. Run and Drain meet in one locked list.
 */
#include "engine/ads/main_thread.h"

#include <atomic>
#include <utility>

#include "engine/core/guard.h"

namespace engine {

int32_t CurrentThreadId() {
  static std::atomic<int32_t> next{1};
  thread_local const int32_t id = next++;
  return id;
}

MainThreadQueue::MainThreadQueue() : mainThread_(CurrentThreadId()) {}

void MainThreadQueue::Run(std::function<void()> callback) {
  if (OnMainThread()) {
    Guard("ad SDK callback", callback);
    return;
  }
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(callback));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // Taking the list under the lock and running it outside lets callbacks call Pending, and other
    // threads queue more, without blocking.
    due.swap(queued_);
  }
  for (auto& callback : due)
    Guard("ad SDK callback", callback);
}

int MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queued_.size());
}

}  // namespace engine
