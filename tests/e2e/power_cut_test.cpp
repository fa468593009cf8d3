// The data folder as a power cut can leave it: the newest save of settings.json renamed into
// place but never synced, so that it came back empty, its last durable copy beside it. The
// game starts on the durable record and says so in its log.
#include <string>

#include "e2e_fixture.h"

namespace e2e {
namespace {

TEST_F(E2eTest, ASaveCutOffByAPowerCutComesBackFromItsLastDurableCopy) {
  fs::create_directories(data);
  WriteFile(data / ".settings.json.synced", R"({"Money":321})");
  WriteFile(data / "settings.json", "");
  ASSERT_EQ(Play("frames 2\ndump " + Path("dump.json") + "\nquit\n", {}, "look.txt").status, 0);
  EXPECT_EQ(Dump("dump.json")["settings"]["Money"], 321);
  std::string log = ReadFile(dir / "log.txt");
  EXPECT_NE(
      log.find("E Restored " + (data / "settings.json").string() + " from its last durable copy"),
      std::string::npos)
      << log;
  EXPECT_FALSE(fs::exists(data / ".settings.json.synced"));
}

}  // namespace
}  // namespace e2e
