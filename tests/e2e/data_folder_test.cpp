// One running copy of the game per data folder: a second one started on a folder another
// process holds says so in one line and exits 1, touching nothing in it.
#include <string>

#include "e2e_fixture.h"
#include "engine/io/folder_lock.h"

namespace e2e {
namespace {

TEST_F(E2eTest, ASecondCopyOnAHeldFolderSaysSoInOneLineAndTouchesNothing) {
  ASSERT_EQ(Play("frames 3\nquit\n").status, 0);  // records and the lock file are there
  const auto before = Snapshot(data);
  {
    // This process holds the folder, as a running game would.
    std::unique_ptr<engine::FolderLock> lock = engine::MakeFileFolderLock();
    std::string why;
    ASSERT_TRUE(lock->Take(data.string(), why)) << why;
    Outcome second = Play("frames 3\nquit\n", {"--autoplay"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.stderrText.find("is in use: another copy of the game is using it"),
              std::string::npos)
        << second.stderrText;
    EXPECT_EQ(std::count(second.stderrText.begin(), second.stderrText.end(), '\n'), 1);
    EXPECT_EQ(Snapshot(data), before);
  }
  // Let go (or ended, however it ended), the folder is free again.
  EXPECT_EQ(Play("frames 3\nquit\n").status, 0);
}

}  // namespace
}  // namespace e2e
