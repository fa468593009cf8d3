// Saves whose fsync runs on the writer thread: in place when the save returns, durable soon
// after, and until then the last durable copy beside the file, which a power cut (simulated
// here: the writer held between the write and its fsync, and the file as the disk could give
// it back) leaves readable.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

class SyncWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Ok());
    ASSERT_TRUE(UseSyncWriter(true));
  }
  void TearDown() override {
    HoldSyncWriterForTests(false);
    UseSyncWriter(false);
  }

  std::string Record() const { return folder.Path("x.json"); }
  std::string Copy() const { return LastSyncedCopyPath(Record()); }
  // The folder's names but the temp file the writer keeps ready for the next save.
  std::vector<std::string> Kept() const {
    std::vector<std::string> names;
    for (const std::string& name : folder.Names()) {
      if (name.find(".tmp-") == std::string::npos) names.push_back(name);
    }
    return names;
  }

  TempFolder folder;
  MemorySink log;
};

TEST_F(SyncWriterTest, ASaveIsInPlaceWhenItReturnsAndDurableSoonAfterOffTheSavingThread) {
  const SyncCounts before = CountedSyncs();
  for (int i = 0; i < 20; ++i) {
    const std::string text = "{\"n\":" + std::to_string(i) + "}";
    ASSERT_TRUE(WriteWholeFile(Record(), text));
    EXPECT_EQ(folder.Read("x.json"), text);
  }
  WaitForPendingSyncs();
  const SyncCounts after = CountedSyncs();
  EXPECT_EQ(after.onSavingThread, before.onSavingThread);
  EXPECT_GT(after.onWriter, before.onWriter);
  EXPECT_EQ(Kept(), std::vector<std::string>{"x.json"});
  EXPECT_TRUE(log.Lines().empty());

  // A save that must be durable at once waits for it, file and folder, and keeps no copy.
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":99}", Durability::Now));
  EXPECT_GE(CountedSyncs().onSavingThread, after.onSavingThread + 2);
  EXPECT_EQ(Kept(), std::vector<std::string>{"x.json"});
}

// The power goes after two saves that were renamed but never synced. Whatever the disk gives
// back of the renamed file, the record is one of its whole states: the new one when it came
// back whole, else the last durable one (a file with bytes in it kept aside).
TEST_F(SyncWriterTest, APowerCutBeforeTheSyncLeavesTheLastDurableCopyReadable) {
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":1}"));
  WaitForPendingSyncs();
  HoldSyncWriterForTests(true);
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":2}"));
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":3}"));
  EXPECT_EQ(folder.Read("x.json"), "{\"n\":3}");
  const std::string copy = folder.Read(".x.json.synced");
  EXPECT_EQ(copy, "{\"n\":1}");  // the durable one, not the second save

  struct Case {
    const char* name;
    std::string cameBack;  // x.json as the disk gives it back after the cut
    std::string record;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"left empty", "", "{\"n\":1}", {"x.json"}},
      {"left as zeros", std::string(7, '\0'), "{\"n\":1}", {"x.json", "x.json.bad"}},
      {"whole", "{\"n\":3}", "{\"n\":3}", {"x.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder after;
    after.Write("x.json", c.cameBack);
    after.Write(".x.json.synced", copy);
    log.Clear();
    EXPECT_EQ(SettleLastSyncedCopies(after.Path()), c.record == copy ? 1 : 0);
    EXPECT_EQ(after.Read("x.json"), c.record);
    EXPECT_EQ(after.Names(), c.names);
    EXPECT_EQ(log.Lines().size(), c.record == copy ? 1u : 0u);
  }

  // The power stayed on: released, the writer makes the newest save durable.
  HoldSyncWriterForTests(false);
  WaitForPendingSyncs();
  EXPECT_EQ(Kept(), std::vector<std::string>{"x.json"});
  EXPECT_EQ(folder.Read("x.json"), "{\"n\":3}");
}

// Killed after a save returned but before its fsync: nothing that save wrote is lost, and
// the next start makes it durable and drops the copy, with no line.
TEST_F(SyncWriterTest, AGameKilledBeforeTheSyncLosesNothingTheSaveWrote) {
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":1}"));
  WaitForPendingSyncs();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The writer thread does not come along into the child: its save is renamed, never synced.
    bool saved = WriteWholeFile(Record(), "{\"n\":2}");
    ::_exit(saved ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(folder.Read("x.json"), "{\"n\":2}");
  EXPECT_EQ(folder.Read(".x.json.synced"), "{\"n\":1}");
  log.Clear();
  EXPECT_EQ(SettleLastSyncedCopies(folder.Path()), 0);
  EXPECT_EQ(Kept(), std::vector<std::string>{"x.json"});
  EXPECT_EQ(folder.Read("x.json"), "{\"n\":2}");
  EXPECT_TRUE(log.Lines().empty());
}

// A link planted at the copy's name is replaced when a save needs the copy, and removed
// unread at the start: what it points at is never written or read.
TEST_F(SyncWriterTest, ALinkAtTheCopysNameIsNeverFollowed) {
  TempFolder outside;
  outside.Write("target", "keep");
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":1}"));
  WaitForPendingSyncs();
  std::filesystem::create_symlink(outside.Path("target"), Copy());
  HoldSyncWriterForTests(true);
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":2}"));
  EXPECT_FALSE(std::filesystem::is_symlink(Copy()));
  EXPECT_EQ(folder.Read(".x.json.synced"), "{\"n\":1}");
  EXPECT_EQ(outside.Read("target"), "keep");
  HoldSyncWriterForTests(false);
  WaitForPendingSyncs();

  std::filesystem::create_symlink(outside.Path("target"), Copy());
  EXPECT_EQ(SettleLastSyncedCopies(folder.Path()), 0);
  EXPECT_EQ(Kept(), std::vector<std::string>{"x.json"});
  EXPECT_EQ(folder.Read("x.json"), "{\"n\":2}");
  EXPECT_EQ(outside.Read("target"), "keep");

  // A link at the record's own name is replaced by the save, as without the writer.
  const std::string linked = folder.Path("y.json");
  std::filesystem::create_symlink(outside.Path("target"), linked);
  ASSERT_TRUE(WriteWholeFile(linked, "{\"n\":3}"));
  EXPECT_FALSE(std::filesystem::is_symlink(linked));
  EXPECT_EQ(folder.Read("y.json"), "{\"n\":3}");
  EXPECT_EQ(outside.Read("target"), "keep");
}

// Quitting starts nothing new and lets the pending syncs finish; the temp file kept ready
// for the next save goes.
TEST_F(SyncWriterTest, StoppingTheWriterFinishesWhatIsPending) {
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":1}"));
  WaitForPendingSyncs();
  HoldSyncWriterForTests(true);
  ASSERT_TRUE(WriteWholeFile(Record(), "{\"n\":2}"));
  EXPECT_TRUE(FileExists(Copy()));
  UseSyncWriter(false);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"x.json"});
  EXPECT_EQ(folder.Read("x.json"), "{\"n\":2}");
}

}  // namespace
}  // namespace engine
