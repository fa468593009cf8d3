// A data folder on a file system mounted read-only: the game says so in one line and plays
// on with what it read, saving nothing. Needs a mount namespace of its own (root, or a
// container that allows it); skipped elsewhere.
#include <sys/mount.h>

#include <string>

#include "e2e_fixture.h"

namespace e2e {
namespace {

TEST_F(E2eTest, AReadOnlyDataFolderIsPlayedWithoutSaving) {
  const fs::path frozen = dir / "frozen";
  fs::create_directories(frozen);
  WriteFile(dir / "play.txt", "frames 30\ndump " + Path("dump.json") + "\nquit\n");
  const int status = InOwnTmpfs(frozen, "size=64k", [&] {
    WriteFile(frozen / "settings.json", R"({"Money":1000})");
    if (::mount(nullptr, frozen.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return kCannotMount;
    int ran = RunFruitbox({"--headless", "--scene", "GameScene", "--data-dir", frozen.string(),
                           "--log", Path("log.txt"), "--script", Path("play.txt")});
    return ran == 0 ? 0 : 3;
  });
  ASSERT_GE(status, 0) << "the child did not run to its end";
  if (status == kCannotMount) GTEST_SKIP() << "cannot mount a file system here";
  ASSERT_EQ(status, 0) << "the run did not end well";

  std::string log = ReadFile(dir / "log.txt");
  EXPECT_NE(log.find("E Data folder '" + frozen.string() +
                     "' cannot be written (Read-only file system): playing without saving"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("in use"), std::string::npos) << log;
  EXPECT_EQ(Dump("dump.json")["settings"]["Money"], 1000);
}

}  // namespace
}  // namespace e2e
