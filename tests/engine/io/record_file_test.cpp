/*
 * Exercises LoadRecordFile and SaveRecordFile on real files in a temporary folder. A missing file
 * loads as nothing and logs nothing, while an unusable one is renamed to a free ".bad" name and
 * reported in one error line. If every such name is taken, the bad file stays where it is and
 * saves go to a ".new" file beside it, which a later load reads. The tests share a fixture with
 * the folder, the record's path and a log sink, and loops over cases clear the log and the moved
 * file between rounds.
 */
#include "engine/io/record_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so each starts with its own folder and an empty
// log. The path is made from the folder, so folder has to stay declared before it.
class RecordFileTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_TRUE(folder.Ok()); }

  TempFolder folder;
  std::string path = folder.Path("settings.json");
  MemorySink log;
};

TEST_F(RecordFileTest, MissingFileIsNoError) {
  EXPECT_EQ(LoadRecordFile(path), std::nullopt);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(RecordFileTest, ReadsWhatAPersonMightWrite) {
  // Hand-written input: a UTF-8 byte order mark, free spacing, an unknown key with nested values,
  // keys in another order, and whole numbers written as 2.0 and 1e0. None of it may cause a log
  // line.
  ASSERT_TRUE(WriteWholeFile(path,
                             "\xEF\xBB\xBF{\n  \"b\" : 2.0,\n  \"extra\": [1, {\"x\": null}],\n"
                             "  \"a\": 1e0\n}\n"));
  std::optional<Json> record = LoadRecordFile(path);
  ASSERT_TRUE(record);
  int a = 0;
  int b = 0;
  EXPECT_TRUE(ReadField(*record, "a", a));
  EXPECT_TRUE(ReadField(*record, "b", b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RecordFileTest, SavedRecordLoadsBackInOrder) {
  Json record = Json::object();
  record["volume"] = JsonFloat(0.09f);
  record["Money"] = 12;
  record["firstTime"] = true;
  ASSERT_TRUE(SaveRecordFile(path, record));
  EXPECT_EQ(ReadWholeFile(path), R"({"volume":0.09,"Money":12,"firstTime":true})");
  EXPECT_EQ(LoadRecordFile(path), record);
}

// The object itself is one level, so Deep(n) nests n + 1 deep: Deep(kJsonMaxDepth) is one level
// too many, and Deep(kJsonMaxDepth - 1) is just allowed.
std::string Deep(size_t depth) {
  return "{\"Money\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST_F(RecordFileTest, BadFileIsMovedAsideWithOneShortErrorLine) {
  // Valid JSON is not enough: a list, a number, a string or null is a bad file too, since a record
  // has to be an object. The last case is a proper object that is refused only because its padding
  // takes it over the size limit.
  const std::string cases[] = {
      "",
      "{\"Money\":",
      "not json",
      "{\"a\":1} extra",
      "[1,2]",
      "3",
      "\"text\"",
      "null",
      Deep(50000),
      Deep(kJsonMaxDepth),
      "{\"Money\":\"" + std::string(kRecordFileMaxBytes, 'x'),
      "{\"Money\":1," + std::string(kRecordFileMaxBytes, ' ') + "}",
  };
  for (const std::string& contents : cases) {
    SCOPED_TRACE(contents.substr(0, 40));
    log.Clear();
    ASSERT_TRUE(WriteWholeFile(path, contents));

    EXPECT_EQ(LoadRecordFile(path), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountErrors(), 1);
    const std::string& line = log.Lines()[0].text;
    EXPECT_LT(line.size(), 300u) << line.substr(0, 400);
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_THAT(folder.Names(), ElementsAre("settings.json.bad"));
    // The last two cases are larger than kRecordFileMaxBytes, so reading the copy back to compare
    // it needs a higher limit.
    EXPECT_EQ(ReadWholeFile(path + ".bad", nullptr, 4 * kRecordFileMaxBytes), contents);
    // Frees the name again. Otherwise the next case would be moved to ".bad.1" and the folder
    // listing would not match.
    std::filesystem::remove(path + ".bad");
  }
}

TEST_F(RecordFileTest, RecordAtTheLimitsLoads) {
  std::string contents = Deep(kJsonMaxDepth - 1);
  // Goes in right after the opening brace. The key, quotes, colon and comma around the padding
  // take 9 characters, 7 before it and 2 after, so the total comes to exactly kRecordFileMaxBytes.
  contents.insert(
      1, "\"pad\":\"" + std::string(kRecordFileMaxBytes - contents.size() - 9, 'x') + "\",");
  ASSERT_EQ(contents.size(), kRecordFileMaxBytes);
  ASSERT_TRUE(WriteWholeFile(path, contents));
  EXPECT_TRUE(LoadRecordFile(path));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RecordFileTest, BadCopiesTakeAFreeName) {
  // Older copies stay as they are, whatever they are.
  std::filesystem::create_directory(path + ".bad");
  ASSERT_TRUE(WriteWholeFile(PathJoin(path + ".bad", "inside"), "kept"));
  ASSERT_TRUE(WriteWholeFile(path + ".bad.1", "older copy"));
  // The link points at nothing, so an existence check that follows links would take this name as
  // free and the move would replace the link.
  std::filesystem::create_symlink(folder.Path("nowhere"), path + ".bad.2");
  ASSERT_TRUE(WriteWholeFile(path, "{\"Money\":"));

  EXPECT_EQ(LoadRecordFile(path), std::nullopt);
  EXPECT_TRUE(log.HasSubstring(path + ".bad.3"));
  EXPECT_THAT(folder.Names(), ElementsAre("settings.json.bad", "settings.json.bad.1",
                                          "settings.json.bad.2", "settings.json.bad.3"));
  EXPECT_EQ(ReadWholeFile(path + ".bad.3"), "{\"Money\":");
  EXPECT_EQ(ReadWholeFile(path + ".bad.1"), "older copy");
  EXPECT_TRUE(std::filesystem::is_symlink(path + ".bad.2"));
  EXPECT_EQ(ReadWholeFile(PathJoin(path + ".bad", "inside")), "kept");
}

TEST_F(RecordFileTest, BadFileThatCannotBeMovedIsNeverSavedOver) {
  // Every name for a copy is taken, so the bad file has to stay where it is.
  std::filesystem::create_directory(path + ".bad");
  // Together with ".bad" itself, ".bad.1" to ".bad.99" make a hundred taken names.
  for (int i = 1; i < 100; ++i)
    std::filesystem::create_directory(path + ".bad." + std::to_string(i));
  ASSERT_TRUE(WriteWholeFile(path, "{\"Money\":"));
  EXPECT_EQ(LoadRecordFile(path), std::nullopt);
  EXPECT_EQ(log.CountErrors(), 1);

  log.Clear();
  Json record = Json::object();
  record["Money"] = 5;
  // Both saves report success although they do not go to path. The second replaces the first in
  // the ".new" file, and the bad file keeps its contents.
  EXPECT_TRUE(SaveRecordFile(path, record));
  record["Money"] = 6;
  EXPECT_TRUE(SaveRecordFile(path, record));
  EXPECT_EQ(ReadWholeFile(path), "{\"Money\":");
  EXPECT_EQ(ReadWholeFile(path + ".new"), R"({"Money":6})");
  // One line names both files, once.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.HasSubstring(path + ".new"));
  // The space matters: path alone is also the beginning of the ".new" name, so finding it would
  // not prove that the bad file is named.
  EXPECT_TRUE(log.HasSubstring(path + " "));
}

// Each start is a process of its own, as the game's are: the saves of a run whose bad file
// could not be moved go beside it, and the next run reads them back and saves on there.
TEST_F(RecordFileTest, SavesBesideABadFileAreReadAtTheNextStartAndTheNamesDoNotRunOut) {
  std::filesystem::create_directory(path + ".bad");
  for (int i = 1; i < 100; ++i)
    std::filesystem::create_directory(path + ".bad." + std::to_string(i));
  ASSERT_TRUE(WriteWholeFile(path, "{\"Money\":"));
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports only through its exit status, because a GoogleTest failure recorded in its
    // copy of the memory would never reach the parent.
    if (child == 0) {
      std::optional<Json> record = LoadRecordFile(path);
      // The first start finds no record and takes 0, the second has to read the 1 saved by the
      // first, and the third the 2. A record without "Money" gives -1, which matches no start.
      int money = record ? record->value("Money", -1) : 0;
      Json saved = Json::object();
      saved["Money"] = start;
      ::_exit(money == start - 1 && SaveRecordFile(path, saved) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the record of the run before was not read back";
  }
  EXPECT_EQ(ReadWholeFile(path + ".new"), R"({"Money":3})");
  // The second and third starts save over the same ".new" file instead of taking a further name
  // each time.
  EXPECT_FALSE(FileExists(path + ".new.1"));
  EXPECT_EQ(ReadWholeFile(path), "{\"Money\":");
}

TEST_F(RecordFileTest, ACopyBesideAGoodFileIsReadOnlyWhenItIsNewer) {
  auto write_at = [](const std::string& name, const std::string& text, int seconds_ago) {
    ASSERT_TRUE(WriteWholeFile(name, text));
    // Sets the file times outright, so the order in age does not depend on how fast the test runs
    // or how finely the file system keeps time.
    auto when = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds_ago);
    std::filesystem::last_write_time(name, when);
  };
  write_at(path, R"({"Money":1})", 10);
  write_at(path + ".new", R"({"Money":2})", 20);
  EXPECT_EQ(LoadRecordFile(path)->at("Money"), 1);
  EXPECT_TRUE(log.Lines().empty());
  write_at(path + ".new", R"({"Money":3})", 5);
  EXPECT_EQ(LoadRecordFile(path)->at("Money"), 3);
  EXPECT_TRUE(log.HasSubstring("Read " + path + " from " + path + ".new"));
  // The good file is not diverted: saves go to it, and then it is the newer one.
  Json record = Json::object();
  record["Money"] = 4;
  // The copy is dated 5 seconds back, so the file written now is newer and its 4 wins over the
  // copy's 3.
  ASSERT_TRUE(SaveRecordFile(path, record));
  EXPECT_EQ(LoadRecordFile(path)->at("Money"), 4);
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(RecordFileTest, UnreadableFileIsMovedAside) {
  // A folder where the file should be cannot be read, even by root; left there it would
  // also block every save.
  std::filesystem::create_directory(path);
  ASSERT_TRUE(WriteWholeFile(PathJoin(path, "inside"), "kept"));

  EXPECT_EQ(LoadRecordFile(path), std::nullopt);
  ASSERT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring(path));
  EXPECT_THAT(folder.Names(), ElementsAre("settings.json.bad"));
  EXPECT_EQ(ReadWholeFile(PathJoin(path + ".bad", "inside")), "kept");
  // With the folder out of the way, the name is free for a normal save.
  EXPECT_TRUE(SaveRecordFile(path, Json::object()));
}

TEST_F(RecordFileTest, WhatIsNoRegularFileIsMovedAsideWithoutReading) {
  // A reader of a FIFO waits for a writer, and a device may never end.
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
      {"link to a huge file",
       [&] {
         // One byte over the limit is enough to be refused.
         ASSERT_TRUE(
             WriteWholeFile(folder.Path("huge"), std::string(kRecordFileMaxBytes + 1, ' ')));
         std::filesystem::create_symlink(folder.Path("huge"), path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    c.make();
    EXPECT_EQ(LoadRecordFile(path), std::nullopt);
    EXPECT_EQ(log.CountErrors(), 1);
    // The entry itself is moved, not what it points to, so the ".bad" name is still a link or a
    // FIFO.
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".bad") ||
                std::filesystem::is_fifo(path + ".bad"));
    EXPECT_FALSE(FileExists(path));
    std::filesystem::remove(path + ".bad");
  }
}

}  // namespace
}  // namespace engine
