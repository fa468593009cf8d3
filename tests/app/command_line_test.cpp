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

// Standard error goes to a temporary file that is read back whole once the run has returned its
// status. The name carries this process's id, so test processes running side by side don't share
// it, and one name is enough because runs within a process follow each other. Whatever io.err the
// caller set is replaced, while its other fields, such as unset, pass through.
Result RunBinaryWith(const std::vector<std::string>& argv, BinaryIo io = {}) {
  fs::path err = fs::temp_directory_path() / ("fruitbox_cli_" + std::to_string(::getpid()));
  io.err = err;
  int status = RunFruitbox(argv, io);
  std::ifstream in(err);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(err);
  return {status, text};
}

// args: separated by spaces (the paths here hold none).
Result RunBinary(const std::string& args) {
  std::vector<std::string> argv;
  std::istringstream words(args);
  // Splitting on white space cannot express an empty argument or one that contains a space or line
  // break. Tests that need those call RunBinaryWith with a ready-made list.
  for (std::string word; words >> word;)
    argv.push_back(word);
  return RunBinaryWith(argv);
}

// One line ending in a line break, short, with nothing in it that a terminal would act on.
void ExpectOneShortLine(const std::string& text) {
  // One line break in total, together with a line break as the last character, means nothing
  // follows the line. Empty output fails both checks.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text.substr(0, 400);
  EXPECT_TRUE(!text.empty() && text.back() == '\n') << text.substr(0, 400);
  EXPECT_LE(text.size(), 400u);
  for (char c : text) {
    if (c == '\n') continue;
    // The cast matters where char is signed: a byte such as 0xFF would be negative there and count
    // as a control character. Bytes from 0x80 up pass, so UTF-8 text is allowed.
    EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << text.substr(0, 400);
  }
}

// Gives each test its own fresh data folder, holding known settings and a script whose second line
// is wrong.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fruitbox_cli_data_" + std::to_string(::getpid()));
    // A folder left by an earlier process that had the same id would otherwise bring its files
    // into this test.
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
  // Each case has one fault; the data folder and log path added below are usable. The bare --seed
  // is therefore followed by --data-dir, not by the end of the line.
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
    // The comparison is byte for byte, so even rewriting the same money in another layout would
    // fail.
    EXPECT_EQ(kept, R"({"Money":123})") << args;
    // The log path itself is writable, so a log file here would mean it was opened before the
    // other arguments had been checked.
    EXPECT_FALSE(fs::exists(dir_ / "log.txt")) << args;
  }
}

// A bad argument found late (a file that cannot be written, a script too long to run) still
// leaves no data folder behind.
TEST_F(CommandLine, BadArgumentsCreateNoDataFolder) {
  // Neither level exists yet, so checking for "fresh" below also catches a run that made only the
  // parent.
  const fs::path fresh = dir_ / "fresh" / "data";
  std::ofstream(dir_ / "long_swipe.txt") << "swipe 0 0 100 100 1e6\n";
  std::ofstream(dir_ / "long_hold.txt") << "hold Left 1e6\n";
  // The unwritable paths fail in different ways: a missing parent, a folder where a file is
  // expected, and a file used as a parent. The last case pairs a good log path with a bad scene,
  // so the log must not appear either. The failure messages print args[1], so a case needs at
  // least two words.
  const std::vector<std::string> cases[] = {
      {"--log", "/no/such/dir/x.log"},
      {"--record", "/no/such/dir/x.txt"},
      {"--log", dir_.string()},
      {"--record", (dir_ / "settings.json" / "x.txt").string()},
      {"--script", (dir_ / "long_swipe.txt").string()},
      {"--script", (dir_ / "long_hold.txt").string(), "--frame-time", "0.0001"},
      {"--scene", "Nowhere", "--log", (dir_ / "log.txt").string()},
  };
  for (const auto& args : cases) {
    std::vector<std::string> argv = {"--headless", "--data-dir", fresh.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    Result r = RunBinaryWith(argv);
    EXPECT_EQ(r.status, 2) << args[1];
    ExpectOneShortLine(r.stderrText);
    EXPECT_FALSE(fs::exists(dir_ / "fresh")) << args[1];
    EXPECT_FALSE(fs::exists(dir_ / "log.txt")) << args[1];
  }
  // A data folder that cannot be made: part of its path is a file.
  Result r = RunBinaryWith({"--headless", "--data-dir", (dir_ / "settings.json" / "d").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.stderrText.find("is not a folder"), std::string::npos) << r.stderrText;
}

TEST_F(CommandLine, ErrorsAreOneShortLineWhateverTheInput) {
  // The length is given because a plain C string would end at the NUL after "fr". Eleven covers
  // the ten written characters and the literal's own terminator, so the file also ends in a NUL
  // after its line break.
  std::ofstream(dir_ / "nul.txt") << std::string("fr\0ames 1\n", 11);
  std::ofstream(dir_ / "huge.txt") << std::string(1 << 20, 'x') << "\n";
  // 0xFF never occurs in valid UTF-8, and the escape sequence after it clears a terminal's screen
  // if echoed raw.
  std::ofstream(dir_ / "bytes.txt") << "press \"\xFF\x1B[2J\"\n";
  const std::vector<std::string> cases[] = {
      {"--script", (dir_ / "nul.txt").string()},
      {"--script", (dir_ / "huge.txt").string()},
      {"--script", (dir_ / "bytes.txt").string()},
      {"--scene", "a\x1B[31mred\nline"},
      {"--size", std::string(100000, '9')},
      {"--" + std::string(1 << 16, 'z')},
      {"--script", (dir_ / "no\rsuch\x7F.txt").string()},
  };
  for (const auto& args : cases) {
    std::vector<std::string> argv = {"--headless", "--data-dir", dir_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    Result r = RunBinaryWith(argv);
    // One case is a single argument of 65,538 characters, so the message uses args[0] and cuts it.
    EXPECT_EQ(r.status, 2) << args[0].substr(0, 80);
    ExpectOneShortLine(r.stderrText);
  }
  Result nul = RunBinaryWith({"--headless", "--script", (dir_ / "nul.txt").string()});
  // The NUL must be shown as a backslash and a zero; the doubled backslash is only C++ escaping.
  EXPECT_NE(nul.stderrText.find("nul.txt:1: unknown command 'fr\\0ames'"), std::string::npos)
      << nul.stderrText;
}

// Without a display a window would open on SDL's invisible fallback driver and nobody could
// ever see or close it.
TEST_F(CommandLine, AWindowWithoutADisplayIsOneLineAndExitOne) {
  // There is no --headless here, and the display variables are removed from the child's
  // environment even if the tester has a desktop. The frame limit ends the run should a window
  // open after all.
  Result r = RunBinaryWith({"--frames", "30", "--data-dir", dir_.string()},
                           {.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}});
  // The arguments are good and only the start fails, hence 1 where a bad argument gives 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.stderrText.find("fruitbox: cannot start: no display"), std::string::npos)
      << r.stderrText;
  EXPECT_NE(r.stderrText.find("--headless"), std::string::npos);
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
  // Both levels are missing, so the run has to create the parent as well.
  fs::path nested = dir_ / "a" / "b";
  Result r = RunBinary("--headless --frames 2 --data-dir " + nested.string());
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(fs::is_directory(nested));
}

}  // namespace
