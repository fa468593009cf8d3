#include <gtest/gtest.h>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "support/temp_folder.h"

namespace fruitbox {
namespace {

// A board's replay may arrive at any time after the watch button was tapped; once the
// player has left the menu for a run, it must not take that run's place.
TEST(BoardWatchTest, AReplayThatArrivesDuringARunIsNotPlayed) {
  TempFolder folder;
  folder.Write("settings.json", R"({"firstTime":false})");
  folder.Write("script.txt", "frames 5\nclick DailyButton\nwait 2\nquit\n");
  Options options;
  options.headless = true;
  options.dataDir = folder.Path();
  options.scriptPath = folder.Path("script.txt");
  options.date = ParseDailyDate("2026-12-25");
  engine::MemorySink log;
  std::string sceneAfter;
  long frame = 0;
  const int status = fruitbox::Run(options, [&](engine::Engine& engine) {
    const std::string scene = engine.GetWorld().ActiveSceneName();
    if (++frame == 100) {
      EXPECT_EQ(scene, "GameScene");
      DailyChallenge::watchReplay = "# not even a replay\n";
      DailyChallenge::watchRequested = true;
    }
    if (frame == 110) sceneAfter = scene;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sceneAfter, "GameScene");
  EXPECT_FALSE(DailyChallenge::watchRequested);
  EXPECT_TRUE(DailyChallenge::watchReplay.empty());
  EXPECT_TRUE(log.Contains("A replay asked for away from the menu is not played"));
}

}  // namespace
}  // namespace fruitbox
