// Jobs spread over threads: each runs once, whatever the number of threads.

#include "engine/render/parallel_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(RunParallelTest, EveryJobRunsOnceOnAnyNumberOfThreads) {
  struct Case {
    size_t count;
    int threads;
  };
  // Jobs and threads: no jobs at all, thread counts of 0, an uneven split (7 on 3) and more
  // threads than jobs (3 on 16).
  const Case cases[] = {{0, 0}, {1, 0}, {100, 0}, {100, 1}, {7, 3}, {3, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " jobs on " + std::to_string(c.threads));
    // Atomic because jobs may run at the same time; a job run twice shows as 2, a skipped one as
    // 0.
    std::vector<std::atomic<int>> runs(c.count);
    RunParallel(c.count, c.threads, [&](size_t i) { ++runs[i]; });
    for (size_t i = 0; i < c.count; ++i)
      EXPECT_EQ(runs[i].load(), 1) << i;
  }
}

TEST(RunParallelTest, OneThreadRunsTheJobsInOrderOnTheCallersThread) {
  // Neither this vector nor the flag is locked, which holds only while a single thread runs the
  // jobs.
  std::vector<size_t> order;
  const std::thread::id caller = std::this_thread::get_id();
  bool elsewhere = false;
  RunParallel(5, 1, [&](size_t i) {
    order.push_back(i);
    elsewhere |= std::this_thread::get_id() != caller;
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(elsewhere);
}

}  // namespace
}  // namespace engine
