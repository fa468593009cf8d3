#include "engine/io/record_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class RecordFileTest : public ::testing::Test {
 protected:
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

std::string Deep(size_t depth) {
  return "{\"Money\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST_F(RecordFileTest, BadFileIsMovedAsideWithOneShortErrorLine) {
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
    EXPECT_EQ(ReadWholeFile(path + ".bad", nullptr, 4 * kRecordFileMaxBytes), contents);
    std::filesystem::remove(path + ".bad");
  }
}

TEST_F(RecordFileTest, RecordAtTheLimitsLoads) {
  std::string contents = Deep(kJsonMaxDepth - 1);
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
  for (int i = 1; i < 100; ++i)
    std::filesystem::create_directory(path + ".bad." + std::to_string(i));
  ASSERT_TRUE(WriteWholeFile(path, "{\"Money\":"));
  EXPECT_EQ(LoadRecordFile(path), std::nullopt);
  EXPECT_EQ(log.CountErrors(), 1);

  log.Clear();
  Json record = Json::object();
  record["Money"] = 5;
  EXPECT_TRUE(SaveRecordFile(path, record));
  record["Money"] = 6;
  EXPECT_TRUE(SaveRecordFile(path, record));
  EXPECT_EQ(ReadWholeFile(path), "{\"Money\":");
  EXPECT_EQ(ReadWholeFile(path + ".new"), R"({"Money":6})");
  // One line names both files, once.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.HasSubstring(path + ".new"));
  EXPECT_TRUE(log.HasSubstring(path + " "));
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
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".bad") ||
                std::filesystem::is_fifo(path + ".bad"));
    EXPECT_FALSE(FileExists(path));
    std::filesystem::remove(path + ".bad");
  }
}

}  // namespace
}  // namespace engine
