#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

// Where a run of the game's binary reads and writes: empty paths keep this process's folder,
// and send the output nowhere.
struct BinaryIo {
  std::filesystem::path cwd{};
  std::filesystem::path out{};     // stdout
  std::filesystem::path err{};     // stderr
  std::vector<std::string> env{};  // added to this process's environment ("SDL_VIDEODRIVER=dummy")
  std::vector<std::string> unset{};  // names left out of this process's environment ("DISPLAY")
};

// Runs the game's binary with args and waits for it. Its exit status; 128 + the signal when
// it was killed; -1 when it could not be started.
inline int RunFruitbox(const std::vector<std::string>& args, const BinaryIo& io = {}) {
  std::vector<std::string> argv = {FRUITBOX_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argp;
  for (std::string& a : argv)
    argp.push_back(a.data());
  argp.push_back(nullptr);
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool left_out = false;
    for (const std::string& name : io.unset)
      left_out = left_out || entry.rfind(name + "=", 0) == 0;
    if (!left_out) envs.push_back(std::move(entry));
  }
  envs.insert(envs.end(), io.env.begin(), io.env.end());
  std::vector<char*> envp;
  for (std::string& e : envs)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string out = io.out.empty() ? "/dev/null" : io.out.string();
  const std::string err = io.err.empty() ? "/dev/null" : io.err.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!io.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, io.cwd.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int raw = 0;
  waitpid(pid, &raw, 0);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}
