// The automation itself: the same run twice, a recorded windowed session replayed headless,
// scripts that fail, and the built-in player (its merges from the hub).
#include <gmock/gmock.h>

#include <regex>

#include "app/runner.h"
#include "e2e_fixture.h"
#include "engine/runtime/engine.h"
#include "support/merge_scores.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

// Drops, swipes, a merge or two and a pause, with dumps along the way.
const char kBusyScript[] =
    "frames 2\n"
    "press Space\n"
    "wait 0.6\n"
    "hold Left 0.4\n"
    "press Space\n"
    "wait 0.6\n"
    "swipe 100 400 160 400 0.2\n"
    "swipe 420 300 420 150 0.1\n"
    "wait 0.6\n"
    "dump mid.json\n"
    "hold D 0.3\n"
    "press Space\n"
    "wait 1.5\n"
    "press Escape\n"
    "wait 0.2\n"
    "press Escape\n"
    "press Space\n"
    "wait 2\n"
    "dump end.json\n";

TEST_F(E2eTest, TheSameSeedAndScriptGiveTheSameLogAndDumps) {
  for (const char* run : {"a", "b"}) {
    fs::path folder = dir / run;
    fs::create_directories(folder);
    WriteFile(folder / "script.txt", kBusyScript);
    Outcome outcome = RunBinary({"--headless", "--scene", "GameScene", "--seed", "9", "--data-dir",
                                 "data", "--log", "log.txt", "--script", "script.txt"},
                                {}, folder);
    ASSERT_EQ(outcome.status, 0) << outcome.stderrText;
  }
  // Logs, dumps and records alike.
  auto a = Snapshot(dir / "a");
  ASSERT_TRUE(a.contains("mid.json") && a.contains("end.json") && a.contains("log.txt"));
  EXPECT_GT(Fruits(Json::parse(a["end.json"])).size(), 2u);
  EXPECT_EQ(a, Snapshot(dir / "b"));
}

TEST_F(E2eTest, ARecordedWindowedSessionReplaysHeadlessToTheSameState) {
  // A person's session, played by a script in a window of SDL's dummy video driver.
  WriteFile(dir / "session.txt",
            "frames 3\n"
            "click KnowButton\n"  // the first start's guide
            "frames 2\n"
            "click StartButton\n"
            "wait 0.5\n"
            "hold Right 0.3\n"
            "press Space\n"
            "wait 0.6\n"
            "swipe 100 300 40 300 0.2\n"
            "swipe 400 300 400 200 0.1\n"
            "wait 0.6\n"
            "click DownButton\n"
            "wait 0.6\n"
            "press Escape\n"
            "frames 5\n"
            "press Escape\n"
            "wait 0.3\n"
            "dump " +
                Path("windowed.json") + "\n");
  Outcome windowed =
      RunBinary({"--data-dir", Path("data1"), "--seed", "4", "--script", Path("session.txt"),
                 "--record", Path("recorded.txt"), "--log", Path("windowed_log.txt")},
                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(windowed.status, 0) << windowed.stderrText;

  // The recording ends with quit; the replay dumps in its place.
  std::string recorded = ReadFile(dir / "recorded.txt");
  ASSERT_TRUE(recorded.ends_with("quit\n")) << recorded;
  EXPECT_THAT(recorded, HasSubstr("--seed 4"));
  recorded.resize(recorded.size() - 5);
  WriteFile(dir / "replay.txt", recorded + "dump " + Path("replayed.json") + "\n");
  Outcome replay = RunBinary({"--headless", "--data-dir", Path("data2"), "--seed", "4", "--script",
                              Path("replay.txt"), "--log", Path("replay_log.txt")});
  ASSERT_EQ(replay.status, 0) << replay.stderrText;

  Json a = Dump("windowed.json");
  Json b = Dump("replayed.json");
  EXPECT_EQ(a["scene"], "GameScene");
  EXPECT_GT(Fruits(a).size(), 1u) << "the session dropped nothing";
  EXPECT_EQ(a.dump(1), b.dump(1));
  EXPECT_EQ(Snapshot(dir / "data1"), Snapshot(dir / "data2"));
}

TEST_F(E2eTest, ABadScriptStopsNamingTheLineAndLosesNothing) {
  struct Case {
    std::string script;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"frames 2\n\njump 3\n", 2, "script.txt:3: unknown command 'jump'"},
      {"frames 2\npress\n", 2, "script.txt:2: 'press' needs 1 argument(s), got 0"},
      {"frames 2\n# the button is not there\nclick Canvas/HUD/NoSuchButton\nframes 10\n", 1,
       "script.txt:3: click: no object 'Canvas/HUD/NoSuchButton'"},
      {"frames 2\nclick ResumeButton\n", 1, "script.txt:2: click: 'ResumeButton' is not active"},
  };
  fs::create_directories(data);
  WriteFile(data / "settings.json", R"({"Money": 555, "HistoryHigh": 77})");
  WriteFile(data / "104_item.json", R"({"BaseValue": 0.5})");
  const auto kept = Snapshot(data);
  for (const Case& c : cases) {
    Outcome outcome = Play(c.script, {"--scene", "GameScene"});
    EXPECT_EQ(outcome.status, c.status) << c.script;
    EXPECT_THAT(outcome.stderrText, HasSubstr(c.message)) << c.script;
    EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1)
        << outcome.stderrText;
    // Refused before any frame: not a byte touched. Failed during the run: the game may have
    // saved its records again, but every value they held is still there.
    if (c.status == 2) {
      EXPECT_EQ(Snapshot(data), kept) << c.script;
      continue;
    }
    auto now = Snapshot(data);
    for (const auto& [file, text] : kept) {
      ASSERT_TRUE(now.contains(file)) << file << " lost: " << c.script;
      Json was = Json::parse(text);
      Json is = Json::parse(now[file], nullptr, false);
      ASSERT_FALSE(is.is_discarded()) << file << ": " << now[file];
      for (const auto& [key, value] : was.items())
        EXPECT_EQ(is[key], value) << file << " " << key << ": " << c.script;
    }
  }
}

// In this process, through the runner the binary uses, so that the merges are read off the hub.
TEST_F(E2eTest, TheBuiltInPlayerFinishesRunsAndEveryMergePays) {
  fs::create_directories(data);
  WriteFile(data / "settings.json", R"({"Money": 250})");
  fruitbox::Options options;
  options.headless = true;
  options.autoplay = true;
  options.runs = 3;
  options.seed = 3;  // three runs of some twenty thousand frames each
  options.dataDir = data.string();
  options.logPath = Path("log.txt");
  MergeScores merges;
  ASSERT_EQ(fruitbox::Run(options, [&](engine::Engine&) { merges.AfterFrame(); }), 0);
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines()[0];

  // The player's line after each run, with the run's merges.
  const std::regex runLine(
      R"(I autoplay run (\d+): score (\d+) level (\d+) merges (\d+) frames (\d+))");
  int runs = 0;
  size_t reportedMerges = 0;
  for (const std::string& line : LogLines()) {
    std::smatch m;
    if (!std::regex_match(line, m, runLine)) continue;
    ++runs;
    EXPECT_EQ(std::stoi(m[1]), runs);
    EXPECT_GT(std::stol(m[5]), 0);
    reportedMerges += std::stoul(m[4]);
  }
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(merges.Points().empty());
  EXPECT_EQ(reportedMerges, merges.Points().size());
  Json saved = Json::parse(ReadFile(data / "settings.json"));
  EXPECT_EQ(saved["Money"], 250 + merges.Coins());
}

}  // namespace
}  // namespace e2e
