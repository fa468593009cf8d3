/*
 * Drains the verification queue: Run calls Step until told to stop, and Step claims one job, has
 * VerifyReplay play it and answers the board through Finish or Release. Both answers carry name_,
 * which marks the lease's owner, so workers sharing a queue need different names.
 */
#include "board/src/worker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace board {

Worker::Worker(Board& board, WorkerOptions options, std::string name)
    : board_(board), options_(std::move(options)), name_(std::move(name)) {
  for (const GameBuild& g : options_.games)
    builds_.push_back(g.build);
}

bool Worker::Step() {
  int64_t now = time(nullptr);
  // Tells submitters which builds some worker can play; refreshed every minute.
  if (now - lastSeen_ >= 60) {
    board_.SeenBuilds(builds_, now);
    // Set only after SeenBuilds returns, so when that throws the next Step tries again.
    lastSeen_ = now;
  }
  std::optional<Job> job = board_.Claim(name_, builds_, now, options_.leaseSeconds);
  if (!job) return false;
  Verdict verdict;
  // With maxAttempts 3, a fourth try is not played. A fresh Verdict is already Refused, so a
  // reason is enough.
  if (job->attempts > board_.rules().maxAttempts) {
    verdict.reason =
        "verification did not finish in " + std::to_string(board_.rules().maxAttempts) + " tries";
  } else {
    const GameBuild* game = nullptr;
    // builds_ comes from these same games, so a job claimed by it has its match here.
    for (const GameBuild& g : options_.games)
      if (g.build == job->build) game = &g;
    std::fprintf(stderr, "worker %s: run %s: verifying (try %d)\n", name_.c_str(), job->id.c_str(),
                 job->attempts);
    verdict = VerifyReplay(*game, job->replay, options_.limits);
  }
  if (verdict.kind == Verdict::Kind::Retry) {
    std::fprintf(stderr, "worker %s: run %s: %s; handed back\n", name_.c_str(), job->id.c_str(),
                 verdict.reason.c_str());
    // The 30 seconds keep a game that cannot start from being retried in a tight loop.
    board_.Release(*job, name_, time(nullptr), 30);
    return true;
  }
  bool written = board_.Finish(*job, name_, verdict, time(nullptr));
  if (!written)
    std::fprintf(stderr, "worker %s: run %s: lease lost; verdict dropped\n", name_.c_str(),
                 job->id.c_str());
  else if (verdict.kind == Verdict::Kind::Verified)
    std::fprintf(stderr, "worker %s: run %s: verified, score %lld\n", name_.c_str(),
                 job->id.c_str(), static_cast<long long>(verdict.score));
  else
    std::fprintf(stderr, "worker %s: run %s: refused: %s\n", name_.c_str(), job->id.c_str(),
                 verdict.reason.c_str());
  return true;
}

void Worker::Run(const std::atomic<bool>& stop) {
  // The default wall limit gives 2 * 40 = 80, so the hour wins; only limits above 1800 seconds
  // raise it.
  RemoveStaleWorkFolders(std::max(3600, 2 * options_.limits.wallSeconds));
  while (!stop) {
    bool worked = false;
    try {
      worked = Step();
    } catch (const std::exception& e) {
      // The store went away for a moment (a restart, a full disk): try again shortly.
      std::fprintf(stderr, "worker %s: %s\n", name_.c_str(), e.what());
    }
    // After a job the next is tried at once; only an empty queue or an exception brings the pause.
    if (!worked)
      std::this_thread::sleep_for(
          std::chrono::milliseconds(static_cast<int>(options_.pollSeconds * 1000)));
  }
}

}  // namespace board
