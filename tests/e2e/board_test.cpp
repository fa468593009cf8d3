#include <gtest/gtest.h>
#include <sys/stat.h>

#include "e2e_fixture.h"
#include "support/board_server.h"

namespace e2e {
namespace {

// A short daily run, left through the pause menu: it ends, so it is kept and sent.
constexpr const char* kShortDaily =
    "frames 5\n"
    "click DailyButton\n"
    "wait 1.5\n"
    "press Space\n"
    "wait 1\n"
    "press Escape\n"
    "frames 2\n"
    "click QuitButton\n"
    "frames 5\n"
    "quit\n";

class BoardTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    fs::create_directories(data);
    WriteFile(data / "settings.json", R"({"firstTime":false})");
  }
  std::vector<fs::path> Outbox() const {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(data / "board-outbox", ignored))
      files.push_back(entry.path());
    return files;
  }
};

TEST_F(BoardTest, AHeadlessDailyRunIsSignedAndSentAndLeavesNothingWaiting) {
  BoardServer server([](const BoardServer::Seen& seen) {
    return seen.method == "POST" ? BoardServer::Answer{202, R"({"id":"r1","state":"queued"})"}
                                 : BoardServer::Answer{404, R"({"error":"none"})"};
  });
  Outcome run = Play(kShortDaily, {"--date", "2026-12-25", "--board", server.Url()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  auto posts = server.Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].body, ReadFile(data / "replays" / "best-2026-12-25.replay"));
  EXPECT_EQ(posts[0].headers.count("Fruitbox-Signature"), 1u);
  EXPECT_TRUE(Outbox().empty());
  // The key lives in its own record, for the owner's eyes only, and nowhere else.
  struct stat info {};
  ASSERT_EQ(::stat((data / "board-key.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string secret = Json::parse(ReadFile(data / "board-key.json")).at("secret");
  for (const auto& [name, text] : Snapshot(data)) {
    if (name != "board-key.json") {
      EXPECT_EQ(text.find(secret), std::string::npos) << name;
    }
  }
  EXPECT_EQ(ReadFile(dir / "log.txt").find(secret), std::string::npos);
}

TEST_F(BoardTest, WhatOneStartCannotSendTheNextSends) {
  Outcome run = Play(kShortDaily, {"--date", "2026-12-25", "--board", UnansweredUrl()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_EQ(Outbox().size(), 1u);
  const std::string waiting = ReadFile(Outbox()[0]);

  BoardServer server([](const BoardServer::Seen&) {
    return BoardServer::Answer{202, R"({"id":"r1","state":"queued"})"};
  });
  Outcome next = Play("frames 5\nquit\n", {"--board", server.Url()}, "menu.txt");
  ASSERT_EQ(next.status, 0) << next.stderrText;
  auto posts = server.Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].body, waiting);
  EXPECT_TRUE(Outbox().empty());
}

TEST_F(BoardTest, WithoutABoardTheDailyPlaysAsBeforeAndNothingIsKeptForOne) {
  Outcome run = Play(kShortDaily, {"--date", "2026-12-25"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(fs::exists(data / "replays" / "best-2026-12-25.replay"));
  EXPECT_FALSE(fs::exists(data / "board-outbox"));
  EXPECT_FALSE(fs::exists(data / "board-key.json"));
}

TEST_F(BoardTest, ABoardThatIsNoUrlIsABadArgument) {
  Outcome run = Play("quit\n", {"--board", "ftp://example.org"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find("--board"), std::string::npos);
}

// A run recorded on one screen plays on another: the game sees the recorded screen (headless,
// the frame takes its size), the replay's own input leaves it through the pause menu, and the
// menu comes back at this screen's size.
TEST_F(BoardTest, AReplayOfAnotherScreenPlaysFittedToThisOne) {
  Outcome run = Play(kShortDaily, {"--date", "2026-12-25"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto before = Snapshot(data);
  Outcome watch = Play(
      "frames 5\nclick WatchButton\nframes 30\nscreenshot watch.png\ndump watch.json\n"
      "wait 8\nscreenshot menu.png\ndump menu.json\nquit\n",
      {"--date", "2026-12-25", "--size", "720x1280"}, "watch.txt");
  ASSERT_EQ(watch.status, 0) << watch.stderrText;
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
  EXPECT_EQ(Dump("watch.json").at("scene"), "GameScene");
  EXPECT_EQ(Dump("menu.json").at("scene"), "GameStart");
  auto pngSize = [&](const std::string& name) {
    const std::string png = ReadFile(dir / name);
    if (png.size() < 24) return std::pair<int, int>{0, 0};
    auto at = [&](size_t i) {
      return static_cast<int>(static_cast<unsigned char>(png[i])) << 24 |
             static_cast<int>(static_cast<unsigned char>(png[i + 1])) << 16 |
             static_cast<int>(static_cast<unsigned char>(png[i + 2])) << 8 |
             static_cast<int>(static_cast<unsigned char>(png[i + 3]));
    };
    return std::pair<int, int>{at(16), at(20)};
  };
  EXPECT_EQ(pngSize("watch.png"), (std::pair<int, int>{540, 960}));
  EXPECT_EQ(pngSize("menu.png"), (std::pair<int, int>{720, 1280}));
  // The player's records are as the run left them: the watch wrote nothing of its own.
  EXPECT_EQ(Snapshot(data), before);
}

}  // namespace
}  // namespace e2e
