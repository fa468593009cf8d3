/*
 * Spreads jobs by having the caller's thread and its helpers draw the next index from one shared
 * counter, so a slow job delays only the thread running it.
 */
#include "engine/render/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

void RunParallel(size_t count, int threads, const std::function<void(size_t)>& job) {
  // hardware_concurrency may report 0, hence the floor of 1.
  size_t workers = threads > 0 ? static_cast<size_t>(threads)
                               : std::max(1u, std::thread::hardware_concurrency());
  workers = std::min(workers, count);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++)
      job(i);
  };
  std::vector<std::thread> pool;
  if (workers > 1) {
    // The caller works too: 4 workers need 3 new threads.
    pool.reserve(workers - 1);
    try {
      for (size_t i = 1; i < workers; ++i)
        pool.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: those made and this one share the rest.
    }
  }
  work();
  for (std::thread& t : pool)
    t.join();
}

}  // namespace engine
