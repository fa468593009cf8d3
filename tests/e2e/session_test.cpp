// A whole session through the runner the binary uses: a run from the first drop to game
// over, a restart through the loading scene, a second run, and a quit to the start menu. The
// log holds the game's own lines and the record on disk holds what the runs' merges earned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "engine/io/json.h"
#include "engine/runtime/engine.h"
#include "support/drop_script.h"
#include "support/merge_scores.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Session, PlayRestartPlayAgainAndQuitToTheMenu) {
  fs::path dir = fs::temp_directory_path() / ("fruitbox_session_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // Drops on one spot spread into a pile that fills the box in some two hundred of them.
  std::string script =
      "wait 1\n" + test_support::DropScript(300) + "dump " + (dir / "over.json").string() +
      "\nclick Canvas/GameOverMenu/RestartButton\nwait 1\n" + test_support::DropScript(5) +
      "press Escape\nframes 2\nclick Canvas/PauseMenu/QuitButton\nwait 1\n" + "dump " +
      (dir / "menu.json").string() + "\nquit\n";
  std::ofstream(dir / "session.txt") << script;

  fruitbox::Options options;
  options.headless = true;
  options.seed = 3;
  options.scene = "GameScene";
  options.dataDir = (dir / "data").string();
  options.scriptPath = (dir / "session.txt").string();
  options.logPath = (dir / "log.txt").string();
  MergeScores merges;
  ASSERT_EQ(fruitbox::Run(options, [&](engine::Engine&) { merges.AfterFrame(); }), 0);

  engine::Json over = engine::Json::parse(ReadAll(dir / "over.json"));
  bool overShown = false;
  for (const auto& o : over["objects"]) {
    if (o["path"] == "Canvas/GameOverMenu") overShown = o["activeInHierarchy"].get<bool>();
  }
  EXPECT_TRUE(overShown) << "the first run ended";
  engine::Json menu = engine::Json::parse(ReadAll(dir / "menu.json"));
  EXPECT_EQ(menu["scene"], "GameStart");

  std::string log = ReadAll(dir / "log.txt");
  EXPECT_EQ(log.find("\nE "), std::string::npos) << "no error lines";
  EXPECT_NE(log.find("I Combining fruits..."), std::string::npos);
  // Each merge pays points / 10 + 1 coins.
  EXPECT_FALSE(merges.Points().empty());

  engine::Json shipped = engine::Json::parse(ReadAll(FRUITBOX_ASSET_DIR "/data/settings.json"));
  engine::Json saved = engine::Json::parse(ReadAll(dir / "data" / "settings.json"));
  EXPECT_EQ(saved["Money"].get<int>(), shipped["Money"].get<int>() + merges.Coins());
  EXPECT_GT(saved["HistoryHigh"].get<int>(), 0);
  EXPECT_EQ(saved, menu["settings"]);
  fs::remove_all(dir);
}

}  // namespace
