#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace e2e {
namespace {

using ::testing::IsEmpty;

// A player's first start, through the binary: the guide, the two panels, a run, back to the
// menu, and out by the quit button, with every record on disk as it was in memory.
TEST_F(E2eTest, AFirstStartSeesTheGuideOpensThePanelsPlaysAndLeaves) {
  Outcome outcome = Play(
      "frames 2\n"
      "dump guide.json\n"
      "press Return\n"
      "frames 2\n"
      "click StartButton\n"
      "frames 3\n"
      "dump behind.json\n"
      "click KnowButton\n"
      "frames 2\n"
      "click ShopButton\n"
      "frames 2\n"
      "click SettingsButton\n"
      "frames 2\n"
      "dump panels.json\n"
      "press Escape\n"
      "frames 2\n"
      "press Escape\n"
      "frames 2\n"
      "click StartButton\n"
      "wait 1\n"
      "dump run.json\n"
      "press Escape\n"
      "wait 0.2\n"
      "click Canvas/PauseMenu/QuitButton\n"
      "wait 0.5\n"
      "dump menu.json\n"
      "frames 2\n"
      "click QuitButton\n"
      "frames 5\n"
      "log not reached\n");
  ASSERT_EQ(outcome.status, 0) << outcome.stderrText;

  Json guide = Dump("guide.json");
  EXPECT_TRUE(Object(guide, "Canvas/FirstGuide").at("active").get<bool>());
  EXPECT_EQ(guide.at("timeScale"), 0);
  // Return pressed nothing behind the guide, nor did a tap on the start button.
  Json behind = Dump("behind.json");
  EXPECT_EQ(behind.at("scene"), "GameStart");
  EXPECT_TRUE(Object(behind, "Canvas/FirstGuide").at("active").get<bool>());

  Json panels = Dump("panels.json");
  EXPECT_FALSE(Object(panels, "Canvas/FirstGuide").at("active").get<bool>());
  EXPECT_TRUE(Object(panels, "Canvas/Frame/SettingsPanel").at("active").get<bool>());
  EXPECT_TRUE(Object(panels, "Canvas/Frame/ShopPanel").at("active").get<bool>());
  EXPECT_EQ(panels.at("settings").at("firstTime"), false);
  EXPECT_EQ(panels.at("timeScale"), 1);

  Json run = Dump("run.json");
  EXPECT_EQ(run.at("scene"), "GameScene");
  EXPECT_EQ(run.at("timeScale"), 1);
  EXPECT_EQ(Dump("menu.json").at("scene"), "GameStart");

  // The quit button ended the game: the script's last line never ran.
  for (const std::string& line : LogLines())
    EXPECT_NE(line, "I not reached");
  Json saved = Json::parse(ReadFile(data / "settings.json"));
  EXPECT_EQ(saved, Dump("menu.json").at("settings"));
  EXPECT_EQ(saved.at("firstTime"), false);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

}  // namespace
}  // namespace e2e
