#pragma once

// Runs the real binary on scripted scenarios, each in its own temporary folder (data folder,
// script, log and dumps), and reads back what it wrote.
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace e2e {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every file under a folder with its contents, to see that nothing changed.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
  }
  return files;
}

// What a run in a file system of its own ends with when that cannot be had here.
inline constexpr int kCannotMount = 77;

// Runs body in a child process with a tmpfs (mount options as given) at the folder at, in a
// mount namespace of the child's own so that the mount goes with it. Returns what body returns
// (the child's exit status), kCannotMount when the tmpfs cannot be mounted, and -1 when the
// child cannot be started or does not exit.
inline int InOwnTmpfs(const fs::path& at, const std::string& options,
                      const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      ::_exit(kCannotMount);
    }
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Outcome {
  int status = -1;
  std::string stderrText;
};

// One object of a dump, found by path.
inline const Json& Object(const Json& dump, const std::string& path) {
  for (const Json& o : dump.at("objects")) {
    if (o.at("path") == path) return o;
  }
  static const Json none = Json::object();
  ADD_FAILURE() << "no object '" << path << "' in the dump of frame " << dump.value("frame", -1);
  return none;
}

// The properties of the first object's component of that type.
inline Json Component(const Json& dump, const std::string& type) {
  for (const Json& o : dump.at("objects")) {
    if (o.at("components").contains(type)) return o.at("components").at(type);
  }
  ADD_FAILURE() << "no " << type << " in the dump of frame " << dump.value("frame", -1);
  return Json::object();
}

// The fruits of a dump, in hierarchy order: each object with its FruitController.
inline std::vector<Json> Fruits(const Json& dump) {
  std::vector<Json> fruits;
  for (const Json& o : dump.at("objects")) {
    if (o.at("components").contains("FruitController")) fruits.push_back(o);
  }
  return fruits;
}

class E2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fruitbox-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    data = dir / "data";
  }
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure())
      fs::remove_all(dir, ignored);  // kept to look at when a case fails
    else
      std::cerr << "scenario files kept in " << dir << "\n";
  }

  // Runs the binary with args in the folder cwd (the scenario's folder unless given), so that
  // relative paths of a script land there; its stdout and stderr go to files in the scenario's
  // folder. env adds variables ("SDL_VIDEODRIVER=dummy").
  Outcome RunBinary(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                    fs::path cwd = {}) {
    fs::path err = dir / "stderr.txt";
    Outcome outcome;
    outcome.status = RunFruitbox(
        args, {.cwd = cwd.empty() ? dir : cwd, .out = dir / "stdout.txt", .err = err, .env = env});
    if (outcome.status == -1) ADD_FAILURE() << "cannot start " << FRUITBOX_BINARY;
    outcome.stderrText = ReadFile(err);
    return outcome;
  }

  // Runs a script headless with the scenario's data folder and log; more args after.
  Outcome Play(const std::string& script, const std::vector<std::string>& more = {},
               const std::string& name = "script.txt") {
    WriteFile(dir / name, script);
    std::vector<std::string> args = {"--headless",    "--data-dir", data.string(), "--log",
                                     Path("log.txt"), "--script",   Path(name)};
    args.insert(args.end(), more.begin(), more.end());
    return RunBinary(args);
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  Json Dump(const std::string& name) const {
    Json dump = Json::parse(ReadFile(dir / name), nullptr, false);
    if (dump.is_discarded()) {
      ADD_FAILURE() << "no dump " << name;
      return Json{{"objects", Json::array()}};
    }
    return dump;
  }

  std::vector<std::string> LogLines(const std::string& name = "log.txt") const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(dir / name));
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  std::vector<std::string> ErrorLines(const std::string& name = "log.txt") const {
    std::vector<std::string> errors;
    for (const std::string& line : LogLines(name)) {
      if (line.rfind("E ", 0) == 0) errors.push_back(line);
    }
    return errors;
  }

  fs::path dir;
  fs::path data;
};

}  // namespace e2e
