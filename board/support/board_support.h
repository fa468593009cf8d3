#pragma once

// What the board's tests and benchmark share: real processes (the board, the game, a
// PostgreSQL of their own), signed requests, and daily replays recorded by the game.

#include <sys/types.h>

#include <functional>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_file.h"

namespace board::support {

// A child process whose output goes to files; ended (SIGKILL) when dropped unless waited for.
class Process {
 public:
  // env: variables set for the child on top of this process's.
  Process(const std::vector<std::string>& args, const std::string& logPrefix,
          const std::vector<std::string>& env = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  void Signal(int sig);
  // The exit status (waitpid's), waiting at most `seconds`; nullopt when still running.
  std::optional<int> Wait(double seconds);
  std::string Stdout() const;
  std::string Stderr() const;
  // Waits until stderr holds text; false after `seconds`.
  bool WaitForStderr(const std::string& text, double seconds) const;

 private:
  pid_t pid_ = -1;
  std::string out_, err_;
  bool done_ = false;
};

std::string MakeTempDir(const std::string& what);

// A PostgreSQL cluster in a temporary folder, on a unix socket there and no TCP; as root it
// runs as the postgres user (the server refuses root), else as the user running the test.
class PgCluster {
 public:
  PgCluster();
  ~PgCluster();
  // A new, empty database and the URI the board takes for it.
  std::string NewDatabase(const std::string& name);
  const std::string& error() const { return error_; }
  bool running() const { return running_; }

 private:
  std::string Run(const std::vector<std::string>& args);
  std::string dir_, bin_;
  int port_ = 54329;
  bool root_ = false;
  bool running_ = false;
  std::string error_;
};

// A device: its key pair and the headers of a signed request.
struct Device {
  Device();
  std::string key;  // hex
  std::string secret;
  std::string Code() const;
  std::map<std::string, std::string> Sign(const std::string& method, const std::string& path,
                                          const std::string& body, long long time = 0) const;
};

// Records a daily run of `day` with the game (headless), different for each `variant`; the
// replay's bytes as the game stored them.
std::string RecordDailyReplay(const std::string& game, const std::string& day, int variant,
                              const std::string& workDir);

// The replay made again from its parts after `change`, with a checksum that holds: a forgery
// only playing it again can tell.
std::string Remake(const std::string& replay,
                   const std::function<void(fruitbox::ReplayHeader&, std::string& body)>& change);

// A running board: `fruitbox-board serve` on 127.0.0.1 and a free port.
class BoardServer {
 public:
  BoardServer(const std::string& binary, const std::vector<std::string>& args,
              const std::string& logPrefix);
  int port() const { return port_; }
  Process& process() { return *process_; }
  bool ok() const { return port_ > 0; }

 private:
  std::unique_ptr<Process> process_;
  int port_ = 0;
};

// A replay's text, whether the game stored it gzip-compressed or plain.
std::string Plain(const std::string& bytes);

}  // namespace board::support
