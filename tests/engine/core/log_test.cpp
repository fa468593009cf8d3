/*
 * Checks FileSink by routing log calls to a temporary file and reading it back, and by opening a
 * path that cannot be written.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Binary mode keeps the bytes as they are, with no line-end translation.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FileSinkTest, WritesPrefixedLinesWithLineBreaksEscaped) {
  const std::string path = ::testing::TempDir() + "fruitbox_core_log.txt";
  {
    // The inner scope destroys the sink before the file is read. Log holds only a pointer, so the
    // sink is removed first.
    FileSink file(path);
    ASSERT_TRUE(file.IsOpen());
    Log::AddSink(&file);
    Log::Info("plain 中文");
    Log::Error("first\nsecond");
    Log::RemoveSink(&file);
    Log::Info("after removal");
  }
  EXPECT_EQ(ReadAll(path), "I plain 中文\nE first\\nsecond\n");
  std::filesystem::remove(path);
}

TEST(FileSinkTest, AnUnwritablePathIsClosedAndHarmless) {
  FileSink file("/nonexistent-folder/log.txt");
  EXPECT_FALSE(file.IsOpen());
  file.Write(LogLevel::Error, "dropped");
}

}  // namespace
}  // namespace engine
