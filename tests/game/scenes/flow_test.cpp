#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/Scripts/Manager/LoadingManager.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

using ::testing::IsEmpty;

TEST_F(SceneTest, EachSceneBuildsAndRunsWithoutErrorLines) {
  for (const char* name : {"GameStart", "GameScene"}) {
    SCOPED_TRACE(name);
    Load(name);
    Seconds(2);
    EXPECT_EQ(SceneName(), name);
  }
  // The loading scene gives way to its target by itself.
  LoadingManager::TargetSceneName = "GameScene";
  Load("LoadingScene");
  EXPECT_EQ(SceneName(), "LoadingScene");
  Frames(3);
  EXPECT_EQ(SceneName(), "GameScene");
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// The menus' buttons are bound in the scene to the run controller's operations.
TEST_F(SceneTest, MenuButtonsPauseResumeRestartAndQuit) {
  // A returning player: quitting lands on the menu without the first-run guide.
  context->data.settings->SetFirstTime(false);
  Load("GameScene");
  Frames(5);
  engine::SceneObject& pause = *Scene().Find("Canvas/PauseMenu");

  Tap("Canvas/HUD/PauseButton");
  EXPECT_TRUE(pause.ActiveSelf());
  EXPECT_EQ(TimeScale(), 0);
  Tap("Canvas/PauseMenu/ResumeButton");
  EXPECT_FALSE(pause.ActiveSelf());
  EXPECT_EQ(TimeScale(), 1);

  struct Case {
    bool fromGameOver;
    const char* button;
    const char* lands;
  };
  const Case cases[] = {{false, "Canvas/PauseMenu/RestartButton", "GameScene"},
                        {true, "Canvas/GameOverMenu/RestartButton", "GameScene"},
                        {true, "Canvas/GameOverMenu/QuitButton", "GameStart"},
                        {false, "Canvas/PauseMenu/QuitButton", "GameStart"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (SceneName() != "GameScene") Load("GameScene");
    Frames(5);
    engine::Ref<GameManager> before = GameManager::Instance;
    if (c.fromGameOver) {
      Game().GameOver();
    } else {
      Tap("Canvas/HUD/PauseButton");
    }
    Tap(c.button);
    Frames(4);
    EXPECT_EQ(SceneName(), c.lands);
    EXPECT_EQ(TimeScale(), 1);
    // The old run's controller went with its scene; a restart made a new one.
    EXPECT_FALSE(before);
    EXPECT_EQ(static_cast<bool>(GameManager::Instance), SceneName() == "GameScene");
  }
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

}  // namespace
}  // namespace scenes_test
