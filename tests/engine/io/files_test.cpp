/*
 * Exercises whole-file reads and atomic saves against a real temporary folder. A save goes to a
 * temp file beside its target and is then renamed over it, so readers find the old contents or the
 * new, never a mixture. The tests break that path at different points, with missing folders, size
 * limits, planted links, injected errors and killed children, then check the target, the names
 * left in the folder and the logged errors. Stale temp files are cleared separately by
 * RemoveStaleTempFiles.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace std::string_literals;

// Both members are fresh for each test, so error counts start at zero and folder listings show
// just what that test left behind.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.Ok()); }

  TempFolder folder;
  MemorySink log;
};

TEST(PathJoinTest, JoinsWithOneSeparator) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  // An absolute second path replaces the first, and an empty side adds no separator.
  const Case cases[] = {
      {"data", "settings.json", "data/settings.json"},
      {"data/", "settings.json", "data/settings.json"},
      {"", "settings.json", "settings.json"},
      {"data", "", "data"},
      {"data", "/abs/settings.json", "/abs/settings.json"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathJoin(c.a, c.b), c.joined) << c.a << " + " << c.b;
  }
}

TEST_F(FilesTest, WritesAndReplacesWholeFiles) {
  std::string path = folder.Path("record.json");
  // The s suffix keeps the length, so the embedded zero and everything after it are part of the
  // contents to be saved.
  const std::string first = "long first contents with \0 and 水果"s;
  ASSERT_TRUE(WriteWholeFile(path, first));
  EXPECT_EQ(ReadWholeFile(path), first);

  // Shorter contents over longer ones would expose a leftover tail if the old file were
  // overwritten in place.
  ASSERT_TRUE(WriteWholeFile(path, "short"));
  EXPECT_EQ(ReadWholeFile(path), "short");
  ASSERT_TRUE(WriteWholeFile(path, ""));
  // An empty file reads as an empty string, which is distinct from the nullopt of a failed read.
  EXPECT_EQ(ReadWholeFile(path), "");
  EXPECT_THAT(folder.Names(), ElementsAre("record.json"));
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(FilesTest, ReadingWhatIsNoFileGivesNothing) {
  std::string why;
  EXPECT_FALSE(FileExists(folder.Path("missing")));
  EXPECT_EQ(ReadWholeFile(folder.Path("missing"), &why), std::nullopt);
  EXPECT_FALSE(why.empty());

  std::filesystem::create_directory(folder.Path("a folder"));
  // Existing does not mean readable: a folder counts for FileExists but gives ReadWholeFile
  // nothing. Failed reads report through why and log no error.
  EXPECT_TRUE(FileExists(folder.Path("a folder")));
  EXPECT_EQ(ReadWholeFile(folder.Path("a folder")), std::nullopt);
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(FilesTest, ReadsOnlyRegularFilesWithinTheLimit) {
  // Each of these would hang or fill memory if it were read.
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", folder.Path("zero"));
  for (const char* name : {"fifo", "zero"}) {
    SCOPED_TRACE(name);
    std::string why;
    EXPECT_EQ(ReadWholeFile(folder.Path(name), &why), std::nullopt);
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
  }

  ASSERT_TRUE(WriteWholeFile(folder.Path("ten"), "0123456789"));
  // The limit is inclusive: 10 bytes pass a limit of 10 and fail a limit of 9.
  EXPECT_EQ(ReadWholeFile(folder.Path("ten"), nullptr, 10), "0123456789");
  std::string why;
  EXPECT_EQ(ReadWholeFile(folder.Path("ten"), &why, 9), std::nullopt);
  EXPECT_NE(why.find("larger than"), std::string::npos) << why;
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(FilesTest, FailedWriteIntoMissingFolderCreatesNothing) {
  std::string path = folder.Path("missing/record.json");
  EXPECT_FALSE(WriteWholeFile(path, "{}"));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring(path));
  EXPECT_THAT(folder.Names(), IsEmpty());
}

// The browser build flushes its storage after each save: only a save that happened counts.
int writesHeard = 0;
TEST_F(FilesTest, TheAfterWriteHookHearsEverySaveThatHappenedAndNoFailedOne) {
  writesHeard = 0;
  // The hook is shared by the whole process, so it is cleared again below; otherwise it would go
  // on counting in later tests.
  SetAfterWriteHook([] { ++writesHeard; });
  EXPECT_TRUE(WriteWholeFile(folder.Path("a.json"), "1"));
  EXPECT_TRUE(WriteWholeFile(folder.Path("a.json"), "2"));
  EXPECT_FALSE(WriteWholeFile(folder.Path("missing/b.json"), "3"));
  EXPECT_EQ(writesHeard, 2);
  SetAfterWriteHook(nullptr);
  EXPECT_TRUE(WriteWholeFile(folder.Path("a.json"), "4"));
  EXPECT_EQ(writesHeard, 2);
}

TEST_F(FilesTest, FailedRenameLeavesWhatWasThereAndNoTempFile) {
  // A folder with something in it cannot be replaced by a file, even by root.
  std::string path = folder.Path("record.json");
  std::filesystem::create_directory(path);
  ASSERT_TRUE(WriteWholeFile(PathJoin(path, "inside"), "kept"));

  EXPECT_FALSE(WriteWholeFile(path, "{}"));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring(path));
  // The temp file was complete when the rename failed, so the save itself has to remove it.
  EXPECT_THAT(folder.Names(), ElementsAre("record.json"));
  EXPECT_EQ(ReadWholeFile(PathJoin(path, "inside")), "kept");
}

TEST_F(FilesTest, WriteFailingHalfwayLeavesOldFile) {
  // A file size limit makes the write itself fail partway, which works as root too. The limit
  // would hit the whole test process, so the write happens in a child.
  std::string path = folder.Path("record.json");
  ASSERT_TRUE(WriteWholeFile(path, "old"));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Files written by the child may hold at most 1000 bytes. SIGXFSZ has to be ignored first,
    // since its default action would kill the child before the save could see the error and clean
    // up.
    rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child inherits a copy of the fixture's log, whose contents the parent would never see,
    // so errors are counted in a sink of its own and reported through the exit code.
    MemorySink child_log;
    bool written = WriteWholeFile(path, std::string(100000, 'x'));
    // Exit code 0 needs both a failed save and exactly one error naming the path. Leaving by _exit
    // skips destructors, so the child does not delete the temporary folder the parent still uses.
    bool told = child_log.CountErrors() == 1 && child_log.HasSubstring(path);
    ::_exit(written ? 1 : told ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit code to read, so this is checked first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write succeeded, 2: no error line naming the file";
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_THAT(folder.Names(), ElementsAre("record.json"));
}

// A link planted where the temp file of a save will be is neither followed nor written
// through, whether its target exists or not; the save takes another name and succeeds.
TEST_F(FilesTest, ALinkAtTheTempFilesNameIsNeverFollowed) {
  TempFolder outside;
  std::string victim = outside.Path("victim.txt");
  outside.Write("victim.txt", "precious");
  // Following the first link would overwrite an existing file; following the second would create a
  // new one.
  const struct Case {
    const char* name;
    std::string target;
  } cases[] = {{"a link to a file", victim}, {"a dangling link", outside.Path("created.txt")}};
  std::string path = folder.Path("record.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the name the next save will try first, so no other save may come between this call and
    // the one under test.
    std::string temp = NextTempPath(path);
    ASSERT_EQ(::symlink(c.target.c_str(), temp.c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(path, "{\"Money\":5}"));
    EXPECT_EQ(ReadWholeFile(path), "{\"Money\":5}");
    // The planted link is still there, so the save neither replaced nor removed it but went on to
    // another name.
    EXPECT_TRUE(std::filesystem::is_symlink(temp));
    ::unlink(temp.c_str());
  }
  // The dangling link's target, created.txt, must not have appeared.
  EXPECT_EQ(outside.Names(), std::vector<std::string>{"victim.txt"});
  EXPECT_EQ(outside.Read("victim.txt"), "precious");
  // A link at the record's own name is replaced, not written through.
  ASSERT_EQ(::symlink(victim.c_str(), folder.Path("linked.json").c_str()), 0);
  // A rename acts on the link itself, so the name becomes a regular file and the link's old target
  // keeps its contents.
  ASSERT_TRUE(WriteWholeFile(folder.Path("linked.json"), "{}"));
  EXPECT_FALSE(std::filesystem::is_symlink(folder.Path("linked.json")));
  EXPECT_EQ(outside.Read("victim.txt"), "precious");
  EXPECT_EQ(log.CountErrors(), 0);
}

// The seam the full-disk tests use fails the save it names and no other, as a failed write.
TEST_F(FilesTest, AnInjectedWriteFailureFailsThatSaveAndLeavesTheOldFile) {
  std::string path = folder.Path("record.json");
  ASSERT_TRUE(WriteWholeFile(path, "old"));
  // The hook returns an errno value for a save that should fail and 0 to let it through. It holds
  // path by reference, so it must be cleared before this test ends.
  SetWriteFailureForTests([&](const std::string& target) { return target == path ? ENOSPC : 0; });
  EXPECT_FALSE(WriteWholeFile(path, "new"));
  EXPECT_TRUE(WriteWholeFile(folder.Path("other.json"), "other"));
  SetWriteFailureForTests(nullptr);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring("No space left on device"));
  EXPECT_THAT(folder.Names(), ElementsAre("other.json", "record.json"));
}

// Large enough that a write takes a while, and different everywhere, so that a torn file
// matches neither.
std::string BigRecord(char fill) {
  // The fill alone is 1048576 bytes, and 11 more of JSON around it give 1048587. Records with
  // different fills have equal length, so the contents must be compared, not the size.
  return "{\"fill\":\"" + std::string(1 << 20, fill) + "\"}";
}

TEST_F(FilesTest, WriterKilledAtAnyMomentLeavesOldOrNewFile) {
  std::string path = folder.Path("record.json");
  const std::string a = BigRecord('a');
  const std::string b = BigRecord('b');
  ASSERT_TRUE(WriteWholeFile(path, a));

  int killed_mid_write = 0;
  int saw_b = 0;
  // The kill comes later each round, from no added delay up to 19 * 400 = 7600 microseconds, to
  // hit different stages of a save.
  for (int round = 0; round < 20; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves until it is killed. It begins with b because the file holds a at first;
      // finding b later proves that a save by a child was completed.
      for (unsigned i = 0;; ++i)
        WriteWholeFile(path, i % 2 == 0 ? b : a);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(round * 400));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the writer is gone before its file is read and the folder counted.
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    std::optional<std::string> contents = ReadWholeFile(path);
    ASSERT_TRUE(contents) << "round " << round;
    ASSERT_TRUE(*contents == a || *contents == b)
        << "round " << round << ": torn file of " << contents->size() << " bytes";
    // Either record is valid, so this merely counts how often b was the survivor.
    saw_b += *contents == b;
    // A killed writer leaves its temp file; that shows the kill landed mid-write.
    killed_mid_write += static_cast<int>(folder.Names().size()) - 1;
    // Clearing the leftover lets the next round count from one file again. It also shows that a
    // killed writer's temp file is not taken for one still in use.
    RemoveStaleTempFiles(folder.Path());
    ASSERT_THAT(folder.Names(), ElementsAre("record.json")) << "round " << round;
  }
  // Without these two checks the test could pass with kills that all landed before or between
  // saves.
  EXPECT_GT(killed_mid_write, 0);
  EXPECT_GT(saw_b, 0);
}

TEST_F(FilesTest, RemovesOnlyStaleTempFilesOfItsOwnNaming) {
  // The pattern is a leading dot, the target's name, ".tmp-" and two numbers joined by a dash.
  const char* stale[] = {".settings.json.tmp-999999-0", ".1_item.json.tmp-1-12"};
  // Near misses, each off in some part: "settings.json.tmp-1-2" has no leading dot, ".tmp-1-2" no
  // target name, ".settings.json.tmp-x-1" a letter for a number, and
  // ".settings.json.tmp-1-2.journal" something after the numbers.
  const char* others[] = {"settings.json",
                          "settings.json.bad",
                          "settings.json.tmp-1-2",
                          ".settings.json.tmp-1",
                          ".settings.json.tmp-1-",
                          ".settings.json.tmp-x-1",
                          ".settings.json.tmp-",
                          ".settings.json.tmp-1-2.journal",
                          ".tmp-1-2",
                          "purchases.journal",
                          ".purchases.journal.tmp",
                          "purchases.journal-1-2"};
  for (const char* name : stale)
    ASSERT_TRUE(WriteWholeFile(folder.Path(name), "half"));
  for (const char* name : others)
    ASSERT_TRUE(WriteWholeFile(folder.Path(name), "keep"));
  // The names of this folder and the link below fit the pattern, but only regular files may be
  // removed.
  std::filesystem::create_directory(folder.Path(".folder.tmp-1-2"));
  std::filesystem::create_symlink(folder.Path("settings.json"), folder.Path(".link.tmp-1-2"));
  // A writer still at work holds its file locked, whatever its process id says.
  std::string held = folder.Path(".held.json.tmp-1-1");
  ASSERT_TRUE(WriteWholeFile(held, "in progress"));
  // An flock belongs to the opened file, not to the process, so a lock taken through this
  // descriptor also stops another open within the same test.
  int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  // Two is the number of stale names. The descriptor is closed only afterwards, because closing it
  // releases the lock that protects the held file.
  EXPECT_EQ(RemoveStaleTempFiles(folder.Path()), 2);
  ::close(fd);
  std::vector<std::string> kept = folder.Names();
  for (const char* name : stale)
    EXPECT_THAT(kept, Not(Contains(name)));
  for (const char* name : others)
    EXPECT_THAT(kept, Contains(name));
  EXPECT_THAT(kept, Contains(".folder.tmp-1-2"));
  EXPECT_THAT(kept, Contains(".link.tmp-1-2"));
  EXPECT_THAT(kept, Contains(".held.json.tmp-1-1"));
  EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
}  // namespace engine
