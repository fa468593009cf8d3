/*
 * Checks how the process-wide data folder is chosen: SetDataFolder creates what is missing, clears
 * leftovers of interrupted saves and then becomes what DataFolder returns. A refusal logs one
 * error and leaves the previous choice in place.
 */
#include "engine/io/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

TEST(DataFolderTest, CreatesNestedFolders) {
  TempFolder folder;
  ASSERT_TRUE(folder.Ok());
  std::string nested = folder.Path("a/b/c");
  MemorySink log;
  ASSERT_TRUE(SetDataFolder(nested));
  EXPECT_EQ(DataFolder(), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(log.Lines().empty());

  // An existing folder is used as it is.
  ASSERT_TRUE(SetDataFolder(folder.Path("a")));
  EXPECT_EQ(DataFolder(), folder.Path("a"));
}

TEST(DataFolderTest, FolderThatCannotBeMadeKeepsTheCurrentOne) {
  TempFolder folder;
  ASSERT_TRUE(folder.Ok());
  ASSERT_TRUE(SetDataFolder(folder.Path("good")));
  ASSERT_TRUE(WriteWholeFile(folder.Path("file"), "x"));

  // A plain file, a path below that file and an empty path fail for different reasons but must
  // behave alike.
  for (const std::string& path : {folder.Path("file"), folder.Path("file/sub"), std::string()}) {
    SCOPED_TRACE(path);
    MemorySink log;
    EXPECT_FALSE(SetDataFolder(path));
    EXPECT_EQ(log.CountErrors(), 1);
    // Every string contains the empty one, so this check would prove nothing for the empty path.
    if (!path.empty()) {
      EXPECT_TRUE(log.HasSubstring(path));
    }
    EXPECT_EQ(DataFolder(), folder.Path("good"));
  }
}

TEST(DataFolderTest, TakingAFolderRemovesTempFilesLeftByAKilledSave) {
  TempFolder folder;
  ASSERT_TRUE(folder.Ok());
  // The name follows the pattern of a save's temp file, and the JSON stops midway as if the writer
  // had died.
  folder.Write(".settings.json.tmp-999999-3", "{\"Money\":");
  folder.Write("settings.json", "{}");
  ASSERT_TRUE(SetDataFolder(folder.Path()));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.json"});
}

}  // namespace
}  // namespace engine
