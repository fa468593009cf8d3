// Runs the real binary: bad arguments stop before any frame with exit 2 and one line on
// stderr, and nothing in the data folder is touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string stderrText;
};

// args: separated by spaces (the paths here hold none).
Result RunBinary(const std::string& args) {
  fs::path err = fs::temp_directory_path() / ("fruitbox_cli_" + std::to_string(::getpid()));
  std::vector<std::string> argv;
  std::istringstream words(args);
  for (std::string word; words >> word;)
    argv.push_back(word);
  int status = RunFruitbox(argv, {.err = err});
  std::ifstream in(err);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(err);
  return {status, text};
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fruitbox_cli_data_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "settings.json") << R"({"Money":123})";
    std::ofstream(dir_ / "bad_script.txt") << "frames 1\nfly away\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Data() const { return "--data-dir " + dir_.string(); }
  fs::path dir_;
};

TEST_F(CommandLine, BadArgumentsExitTwoAndTouchNothing) {
  const std::string cases[] = {
      "--headless --bogus",
      "--headless --seed",
      "--headless --size 10x10",
      "--headless --frame-time abc",
      "--headless --ads network",
      "--headless --scene NoSuchScene",
      "--headless --script /nonexistent/script.txt",
      "--headless --script " + (dir_ / "bad_script.txt").string(),
  };
  for (const std::string& args : cases) {
    Result r = RunBinary(args + " " + Data() + " --log " + (dir_ / "log.txt").string());
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
    std::ifstream settings(dir_ / "settings.json");
    std::string kept((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, R"({"Money":123})") << args;
    EXPECT_FALSE(fs::exists(dir_ / "log.txt")) << args;
  }
}

TEST_F(CommandLine, BadScriptErrorNamesTheLine) {
  Result r = RunBinary("--headless " + Data() + " --script " + (dir_ / "bad_script.txt").string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.stderrText.find("bad_script.txt:2: unknown command 'fly'"), std::string::npos)
      << r.stderrText;
}

TEST_F(CommandLine, HelpAndVersionExitZero) {
  EXPECT_EQ(RunBinary("--help").status, 0);
  EXPECT_EQ(RunBinary("--version").status, 0);
}

TEST_F(CommandLine, MissingDataFolderIsCreated) {
  fs::path nested = dir_ / "a" / "b";
  Result r = RunBinary("--headless --frames 2 --data-dir " + nested.string());
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(fs::is_directory(nested));
}

}  // namespace
