#include "engine/io/record_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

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

TEST_F(RecordFileTest, BadFileIsKeptAsBadCopyWithOneErrorLine) {
  const char* cases[] = {"",      "{\"Money\":", "not json", "{\"a\":1} extra",
                         "[1,2]", "3",           "\"text\"", "null"};
  for (const char* contents : cases) {
    SCOPED_TRACE(contents);
    log.Clear();
    ASSERT_TRUE(WriteWholeFile(path + ".bad", "an older bad copy"));
    ASSERT_TRUE(WriteWholeFile(path, contents));

    EXPECT_EQ(LoadRecordFile(path), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(ReadWholeFile(path + ".bad"), contents);
    EXPECT_EQ(ReadWholeFile(path), contents);
  }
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

}  // namespace
}  // namespace engine
