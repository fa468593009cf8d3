#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "board/src/service.h"
#include "board/src/verifier.h"

namespace board {

struct WorkerOptions {
  std::vector<GameBuild> games;
  Limits limits;
  int leaseSeconds = 60;  // longer than a job may take (the wall limit), so one owner at a time
  double pollSeconds = 0.25;
};

// Takes jobs off the queue and writes their verdicts, one at a time, until told to stop.
class Worker {
 public:
  Worker(Board& board, WorkerOptions options, std::string name);
  void Run(const std::atomic<bool>& stop);
  // One job, when there is one: true when it took one.
  bool Step();

 private:
  Board& board_;
  WorkerOptions options_;
  std::string name_;
  std::vector<std::string> builds_;
  int64_t lastSeen_ = 0;
};

}  // namespace board
