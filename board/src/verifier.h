#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace board {

// A game binary the board can verify with, and the build id its --version names.
struct GameBuild {
  std::string path;
  std::string build;
};

// Asks each binary for its --version ("fruitbox BUILD"); throws naming one that does not say.
std::vector<GameBuild> AskBuilds(const std::vector<std::string>& paths);

struct Limits {
  int cpuSeconds = 20;                 // a five-minute run takes about one
  int wallSeconds = 40;                // a child stopped, not running, is ended too
  int64_t memoryBytes = 1024LL << 20;  // 0: no limit (a sanitizer build maps far more)
};

struct Verdict {
  enum class Kind {
    Verified,
    Refused,
    Retry,  // not the replay's fault (the game binary could not start): the job goes back
  };
  Kind kind = Kind::Refused;
  int64_t score = 0;
  int64_t frames = 0;
  std::string reason;
};

// Plays the replay bytes again in a child process of the build, under the limits, and reads
// the verdict from its one line. The child dies with the calling process.
Verdict VerifyReplay(const GameBuild& game, const std::string& replay, const Limits& limits);

// Removes the job folders a killed worker left in TMPDIR, once they are older than any job may
// run (a live job's folder is younger than its wall limit).
void RemoveStaleWorkFolders(int olderThanSeconds);

// The verdict of --verify's exit status and line (the board trusts nothing else it prints).
Verdict ReadVerifyResult(int exitStatus, const std::string& line);

}  // namespace board
