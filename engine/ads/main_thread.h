#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A small number for the calling thread, handed out in the order threads first ask: stable
// for the thread's life, never reused. For status texts that say which thread they ran on.
int32_t CurrentThreadId();

// Hands callbacks from any thread to the main thread: the thread that made the queue. Run
// delivers at once on the main thread; from elsewhere it queues, and Drain (called once per
// frame by the frame loop) runs what was queued, in order, each behind the engine's guard.
class MainThreadQueue {
 public:
  MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  int32_t MainThreadId() const { return mainThread_; }
  bool OnMainThread() const { return CurrentThreadId() == mainThread_; }

  // Thread-safe.
  void Run(std::function<void()> callback);
  // Main thread only. Callbacks queued while draining wait for the next drain.
  void Drain();
  // Thread-safe.
  int Pending() const;

 private:
  int32_t mainThread_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queued_;
};

}  // namespace engine
