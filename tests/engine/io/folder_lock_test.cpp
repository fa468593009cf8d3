#include "engine/io/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace engine {
namespace {

// Whether a process other than this one can take the folder (a lock held by this process
// is seen by another one only).
bool AnotherProcessCanTake(const std::string& folder) {
  pid_t child = ::fork();
  if (child == 0) {
    std::string why;
    ::_exit(MakeFileFolderLock()->Take(folder, why) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FolderLockTest, OneProcessHoldsAFolderUntilItLetsGo) {
  TempFolder folder;
  TempFolder other;
  {
    std::unique_ptr<FolderLock> lock = MakeFileFolderLock();
    std::string why;
    ASSERT_TRUE(lock->Take(folder.Path(), why)) << why;
    EXPECT_FALSE(AnotherProcessCanTake(folder.Path()));
    EXPECT_TRUE(AnotherProcessCanTake(other.Path()));  // only that folder
  }
  EXPECT_TRUE(AnotherProcessCanTake(folder.Path()));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kFolderLockFileName});
  EXPECT_EQ(folder.Read(kFolderLockFileName), "");
}

TEST(FolderLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
  TempFolder folder;
  std::string why;
  EXPECT_FALSE(MakeFileFolderLock()->Take(folder.Path("missing"), why));
  EXPECT_NE(why.find("missing"), std::string::npos) << why;
}

}  // namespace
}  // namespace engine
