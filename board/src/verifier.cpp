/*
 * Runs game binaries as child processes and turns how they end and what they print into build ids
 * or verdicts. AskBuilds learns the build id of each binary; VerifyReplay writes a replay into a
 * fresh WorkFolder, has RunChild play it there under Limits, and maps the ending to Verified,
 * Refused or Retry. ReadVerifyResult judges only runs that ended with one of the verifier's own
 * exit codes. RemoveStaleWorkFolders clears folders whose destructor did not run.
 */
#include "board/src/verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string_view>

#include "app/runner.h"
#include "app/verify.h"

namespace board {

namespace {

// When started is false (the pipe or fork failed), status and output mean nothing. A failed exec
// still counts as started and shows as exit 127.
struct ChildResult {
  bool started = false;
  bool timedOut = false;
  int status = 0;      // waitpid's
  std::string output;  // stdout, at most a few KB
};

// Monotonic, so setting the system clock cannot stretch or cut a child's deadline.
double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Collects stdout until it closes or the deadline passes, then reaps the child. args[0] must be an
// absolute path: execve does no PATH search, and the child has already moved to cwd.
ChildResult RunChild(const std::vector<std::string>& args, const Limits& limits,
                     const std::string& cwd) {
  ChildResult result;
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A small environment of its own: nothing of the server's reaches the game.
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                  "PATH=/usr/bin:/bin", "HOME=" + cwd, "TMPDIR=" + cwd};
  for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = getenv(keep)) env.push_back(std::string(keep) + "=" + v);
  // argv and envp only point into args and env, so those strings must stay unchanged until the
  // fork. All are built before it because allocating memory in the child is not async-signal-safe.
  std::vector<char*> envp;
  for (const std::string& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no death signal would come.
    if (getppid() != parent) _exit(126);
    // A process group of its own lets kill(-pid) reach whatever the game itself starts.
    setpgid(0, 0);
    if (limits.cpuSeconds > 0) {
      // The soft limit sends SIGXCPU and the hard one, a second later, SIGKILL: with 20, at 20 and
      // 21 CPU seconds. VerifyReplay reads both as the CPU limit.
      rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds),
                 static_cast<rlim_t>(limits.cpuSeconds + 1)};
      setrlimit(RLIMIT_CPU, &cpu);
    }
    if (limits.memoryBytes > 0) {
      rlimit mem{static_cast<rlim_t>(limits.memoryBytes), static_cast<rlim_t>(limits.memoryBytes)};
      setrlimit(RLIMIT_AS, &mem);
    }
    rlimit files{64LL << 20, 64LL << 20};
    setrlimit(RLIMIT_FSIZE, &files);
    rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    // The copy made by dup2 lacks close-on-exec, so of the pipe only descriptor 1 reaches the
    // game.
    dup2(out[1], 1);
    dup2(null, 2);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // With the parent's write end still open, read would never report the end of the output.
  close(out[1]);
  result.started = true;
  double deadline = Now() + (limits.wallSeconds > 0 ? limits.wallSeconds : 3600);
  char buffer[4096];
  for (;;) {
    int left = static_cast<int>((deadline - Now()) * 1000);
    if (left <= 0) {
      result.timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    int n = poll(&p, 1, left);
    if (n < 0 && errno == EINTR) continue;
    // A poll that timed out goes round again, and the check at the top then ends the loop.
    if (n <= 0) continue;
    ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    // Output past the cap is still read but dropped, so a talkative child does not block on a full
    // pipe. The last append may overshoot: 8191 + 4096 = 12287 bytes at most.
    if (result.output.size() < 8192) result.output.append(buffer, got);
  }
  close(out[0]);
  // The group may not exist yet if the child has not reached setpgid, hence the second kill by
  // pid.
  if (result.timedOut) kill(-pid, SIGKILL), kill(pid, SIGKILL);
  // stdout closed: the child is ending; it may still hold a moment.
  for (;;) {
    int status = 0;
    // After a kill it can block, as the end is near; otherwise it polls every 2 ms, so a child
    // that closed stdout but lives on still meets the deadline below.
    pid_t w = waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
    if (w == pid) {
      result.status = status;
      break;
    }
    if (w < 0 && errno != EINTR) break;
    if (Now() > deadline) {
      result.timedOut = true;
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
    } else {
      usleep(2000);
    }
  }
  return result;
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Shown to players as a reason: printable ASCII only, and short.
  std::string clean;
  for (unsigned char c : line)
    if (c >= 0x20 && c < 0x7f) clean += static_cast<char>(c);
  return clean.substr(0, 200);
}

// The work folders' names: this and mkdtemp's six characters.
constexpr std::string_view kWorkFolderPrefix = "fruitbox-board-";

// WorkFolder and RemoveStaleWorkFolders both ask here, so the cleanup looks where the folders are
// made. An empty TMPDIR counts as unset.
std::string TempFolder() {
  const char* tmp = getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// A folder of the job's own, removed afterwards.
struct WorkFolder {
  std::string path;
  WorkFolder() {
    std::string base = TempFolder() + "/" + std::string(kWorkFolderPrefix) + "XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a work folder");
    path = name.data();
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::vector<GameBuild> AskBuilds(const std::vector<std::string>& paths) {
  std::vector<GameBuild> builds;
  for (const std::string& path : paths) {
    // Made absolute because RunChild changes folder before the exec.
    char* real = realpath(path.c_str(), nullptr);
    if (!real) throw std::runtime_error("no game binary at " + path);
    std::string full = real;
    free(real);
    WorkFolder folder;
    Limits limits;
    limits.memoryBytes = 0;
    limits.wallSeconds = 30;
    ChildResult r = RunChild({full, "--version"}, limits, folder.path);
    std::string line = FirstLine(r.output);
    // "fruitbox " is 9 characters: "fruitbox abc" gives the build "abc", and a line with nothing
    // after the space is turned down.
    if (!r.started || !WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0 ||
        !line.starts_with("fruitbox ") || line.size() <= 9)
      throw std::runtime_error(path + " --version does not name a build");
    builds.push_back({full, line.substr(9)});
  }
  return builds;
}

void RemoveStaleWorkFolders(int olderThanSeconds) {
  std::error_code ec;
  auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(TempFolder(), ec)) {
    std::string name = entry.path().filename().string();
    // Only a name of the prefix's 15 characters plus six, 21 in all, on a real folder qualifies;
    // is_directory follows links, so links are ruled out separately.
    if (!name.starts_with(kWorkFolderPrefix) || name.size() != kWorkFolderPrefix.size() + 6 ||
        !entry.is_directory(ec) || entry.is_symlink(ec))
      continue;
    auto age = now - entry.last_write_time(ec);
    // ec is set when the entry vanished meanwhile, for instance because its owner finished; its
    // age is then meaningless.
    if (!ec && age > std::chrono::seconds(olderThanSeconds))
      std::filesystem::remove_all(entry.path(), ec);
  }
}

Verdict ReadVerifyResult(int exitStatus, const std::string& line) {
  Verdict v;
  // "run.replay: score 1200, frames 5400: match" gives 1200 and 5400. The digit caps of 10 and 12
  // keep stoll within 64 bits.
  static const std::regex kMatch(R"(^.*: score (-?[0-9]{1,10}), frames ([0-9]{1,12}): match$)");
  std::smatch m;
  if (exitStatus == fruitbox::kExitOk && std::regex_match(line, m, kMatch)) {
    v.kind = Verdict::Kind::Verified;
    v.score = std::stoll(m[1].str());
    v.frames = std::stoll(m[2].str());
    return v;
  }
  v.kind = Verdict::Kind::Refused;
  // The line starts with the job's own file name; the player needs only what follows.
  std::string reason = line;
  if (reason.starts_with("run.replay: ")) reason = reason.substr(12);
  if (exitStatus == fruitbox::kExitOk)
    v.reason = "the game's verdict was not a match line";
  else
    v.reason = reason.empty() ? "the replay did not verify" : reason;
  return v;
}

// Retry is for failures on the board's side, Refused for those laid to the replay; the worker
// hands back the first and records the second.
Verdict VerifyReplay(const GameBuild& game, const std::string& replay, const Limits& limits) {
  WorkFolder folder;
  std::string file = folder.path + "/run.replay";
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool written =
      fd >= 0 && write(fd, replay.data(), replay.size()) == static_cast<ssize_t>(replay.size());
  if (fd >= 0) close(fd);
  if (!written) return {Verdict::Kind::Retry, 0, 0, "cannot write the replay for the game"};
  // The relative name makes the game's line start with "run.replay: ", which ReadVerifyResult
  // strips.
  ChildResult r = RunChild({game.path, "--verify", "run.replay"}, limits, folder.path);
  if (!r.started) return {Verdict::Kind::Retry, 0, 0, "cannot start the game"};
  // Tested before the signal, since the SIGKILL sent at the deadline would otherwise read as the
  // CPU limit.
  if (r.timedOut) return {Verdict::Kind::Refused, 0, 0, "verification ran over its time limit"};
  if (WIFSIGNALED(r.status)) {
    int sig = WTERMSIG(r.status);
    if (sig == SIGXCPU || sig == SIGKILL)
      return {Verdict::Kind::Refused, 0, 0, "verification ran over its CPU limit"};
    return {Verdict::Kind::Refused, 0, 0,
            std::string("the game stopped on this replay (") + strsignal(sig) + ")"};
  }
  int code = WEXITSTATUS(r.status);
  // RunChild's child exits with these itself when it cannot get as far as running the game.
  if (code == 126 || code == 127) return {Verdict::Kind::Retry, 0, 0, "cannot start the game"};
  if (code != fruitbox::kExitOk && code != fruitbox::kVerifyMismatch &&
      code != fruitbox::kVerifyUnusable)
    return {Verdict::Kind::Refused, 0, 0,
            "the game could not verify this replay (exit " + std::to_string(code) + ")"};
  return ReadVerifyResult(code, FirstLine(r.output));
}

}  // namespace board
