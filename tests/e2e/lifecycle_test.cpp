// The phone's lifecycle through the binary: `app` events take the path SDL's do.
#include <gmock/gmock.h>

#include "e2e_fixture.h"

namespace e2e {
namespace {

bool Active(const Json& dump, const std::string& path) {
  return Object(dump, path).value("activeInHierarchy", false);
}

TEST_F(E2eTest, TheBackgroundPausesTheRunWithItsRecordsOnDiskAndTheForegroundFindsThePauseMenu) {
  // Seed 47 draws two kiwis: the second drop merges them, which pays coins and saves.
  Outcome run = Play(
      "frames 2\n"
      "press Space\n"
      "wait 0.6\n"
      "press Space\n"
      "wait 1.5\n"
      "app background\n"
      "frames 1\n"
      "dump background.json\n"
      "wait 1\n"
      "app foreground\n"
      "wait 1\n"
      "dump foreground.json\n"
      "screenshot before.png\n"
      "app lowmemory\n"
      "frames 1\n"
      "screenshot after.png\n"
      "app terminate\n"
      "frames 30\n"
      "dump never.json\n",
      {"--scene", "GameScene", "--seed", "47", "--size", "360x640"});
  ASSERT_EQ(run.status, 0) << run.stderrText;

  Json away = Dump("background.json");
  EXPECT_EQ(away["timeScale"], 0);
  EXPECT_TRUE(Active(away, "Canvas/PauseMenu"));
  ASSERT_GT(away["settings"]["Money"].get<int>(), 0) << "the kiwis no longer merge at seed 47";
  // Every record is already on disk as the game holds it.
  EXPECT_EQ(Json::parse(ReadFile(data / "settings.json")), away["settings"]);
  // The music is paused, never stopped: it is still the playing track.
  EXPECT_TRUE(Component(away, "AudioManager")["bgmPlaying"].get<bool>());
  for (const Json& e : away["audioEvents"])
    EXPECT_FALSE(e["source"] == "bgmSource" && e["kind"] == "stop") << e.dump();

  Json back = Dump("foreground.json");
  EXPECT_EQ(back["timeScale"], 0);
  EXPECT_TRUE(Active(back, "Canvas/PauseMenu"));
  EXPECT_EQ(Component(back, "GameManager")["Score"], Component(away, "GameManager")["Score"]);

  // Low memory drops what can be made again; the next frame looks the same.
  EXPECT_EQ(ReadFile(dir / "before.png"), ReadFile(dir / "after.png"));
  // Terminating ends the game at once, cleanly.
  EXPECT_FALSE(fs::exists(dir / "never.json"));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(E2eTest, TheWindowLosingFocusPausesTheRun) {
  Outcome run = Play(
      "frames 2\n"
      "app focus lost\n"
      "frames 1\n"
      "app focus gained\n"
      "frames 1\n"
      "dump focus.json\n",
      {"--scene", "GameScene"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  Json dump = Dump("focus.json");
  EXPECT_EQ(dump["timeScale"], 0);
  EXPECT_TRUE(Active(dump, "Canvas/PauseMenu"));
}

}  // namespace
}  // namespace e2e
