// The phone's lifecycle in a run: the background pauses a playing run and its music, the
// foreground finds the pause menu, low memory costs nothing that shows.
#include <functional>

#include "engine/audio/source.h"
#include "engine/render/frame_renderer.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

using Type = engine::InputEvent::Type;

// Each App call queues an event and then runs one frame, so the game has handled it before the
// test's next check. Tests load their scene first, as both Shown and Music dereference what the
// scene provides.
class AppLifecycleTest : public SceneTest {
 protected:
  void App(Type type) {
    app->GetInput().Push(engine::InputEvent::Of(type));
    Frames(1);
  }
  void App(engine::InputEvent event) {
    app->GetInput().Push(event);
    Frames(1);
  }
  // Counts a panel as hidden when it or any of its parents is inactive.
  bool Shown(const char* path) { return Scene().Find(path)->ActiveInHierarchy(); }
  engine::AudioSource& Music() { return *AudioManager::Instance->bgmSource; }
};

TEST_F(AppLifecycleTest, TheBackgroundPausesAPlayingRunAndItsMusicTheForegroundFindsThePauseMenu) {
  Load("GameScene");
  Seconds(1);
  // Without music already playing, the unchanged position checked below would prove nothing.
  ASSERT_TRUE(Music().IsPlaying());
  App(Type::Background);
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(Shown("Canvas/PauseMenu"));
  EXPECT_TRUE(app->GetMixer().Paused());
  // Taken after the pausing frame, so the two seconds that follow must leave it exactly equal,
  // with no tolerance.
  const float position = Music().Time();
  Seconds(2);
  EXPECT_EQ(Music().Time(), position);
  EXPECT_TRUE(Music().IsPlaying());  // paused, not stopped

  App(Type::Foreground);
  // Time scale stays 0 here, yet the music must move on: its progress hangs on the mixer's pause,
  // not on game time.
  Seconds(1);
  EXPECT_EQ(TimeScale(), 0);  // never resumes by itself
  EXPECT_TRUE(Shown("Canvas/PauseMenu"));
  EXPECT_FALSE(app->GetMixer().Paused());
  EXPECT_GT(Music().Time(), position);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(AppLifecycleTest, LeavingDuringAnOfferAPauseOrAFinishedRunChangesNothing) {
  struct Case {
    const char* name;
    const char* panel;
    std::function<void(GameManager&)> enter;
  };
  // Each entry stops time in its own way and names the one panel that must still show after the
  // return; 100 points are enough to open the offer.
  const Case cases[] = {{"offer", "Canvas/LevelUpMenu", [](GameManager& g) { g.AddScore(100); }},
                        {"pause", "Canvas/PauseMenu", [](GameManager& g) { g.PauseGame(); }},
                        {"over", "Canvas/GameOverMenu", [](GameManager& g) { g.GameOver(); }}};
  for (const Case& c : cases) {
    // Three states by two ways of leaving make six runs, each on a freshly loaded scene so that no
    // panel carries over.
    for (engine::InputEvent leave :
         {engine::InputEvent::Of(Type::Background), engine::InputEvent::FocusLost()}) {
      SCOPED_TRACE(std::string(c.name) +
                   (leave.type == Type::Background ? " background" : " focus"));
      Load("GameScene");
      Frames(1);
      c.enter(Game());
      Frames(1);
      App(leave);
      App(Type::Foreground);
      EXPECT_EQ(TimeScale(), 0);
      // Checks all three panels, so a pause menu stacked over the offer or the finished run fails
      // too.
      for (const char* other : {"Canvas/LevelUpMenu", "Canvas/PauseMenu", "Canvas/GameOverMenu"})
        EXPECT_EQ(Shown(other), other == std::string(c.panel)) << other;
    }
  }
}

TEST_F(AppLifecycleTest, TheWindowLosingFocusPausesAPlayingRun) {
  Load("GameScene");
  App(engine::InputEvent::FocusLost());
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(Shown("Canvas/PauseMenu"));
  EXPECT_FALSE(app->GetMixer().Paused());  // a desktop window keeps its music
  App(engine::InputEvent::FocusGained());
  EXPECT_EQ(TimeScale(), 0);
}

TEST_F(AppLifecycleTest, LowMemoryDropsTheCachesAndTheNextDrawMakesTheSameFrame) {
  Load("GameScene");
  // With time stopped, later frames can be compared pixel for pixel.
  Press(engine::Key::Escape);  // a still frame: the pause menu over the box
  engine::FrameRenderer& renderer = *app->GetRenderer();
  app->RunFrame(kFrame, true);
  app->RunFrame(kFrame, true);  // the second drawn frame warms the whole scene
  const std::vector<uint8_t> before = renderer.ReadPixels();
  const size_t sprites = renderer.CachedSprites();
  const size_t texts = renderer.CachedTexts();
  // Non-zero counts first, or the drop to zero below would pass on empty caches.
  ASSERT_GT(sprites, 0u);
  ASSERT_GT(texts, 0u);

  app->GetInput().Push(engine::InputEvent::Of(Type::LowMemory));
  // Handles the event without drawing, since a drawn frame would refill the caches before they are
  // counted.
  app->RunFrame(kFrame, false);
  EXPECT_EQ(renderer.CachedSprites(), 0u);
  EXPECT_EQ(renderer.CachedTexts(), 0u);
  // The next frame makes only what it shows; the one after warms the scene again.
  app->RunFrame(kFrame, true);
  EXPECT_EQ(renderer.ReadPixels(), before);
  EXPECT_GT(renderer.CachedSprites(), 0u);
  EXPECT_LT(renderer.CachedSprites(), sprites);
  app->RunFrame(kFrame, true);
  EXPECT_EQ(renderer.ReadPixels(), before);
  // Equal counts, not just non-zero ones, show that the caches refill fully and gain no extra
  // entries.
  EXPECT_EQ(renderer.CachedSprites(), sprites);
  EXPECT_EQ(renderer.CachedTexts(), texts);
}

TEST_F(AppLifecycleTest, TerminatingQuits) {
  Load("GameScene");
  App(Type::Terminate);
  EXPECT_TRUE(app->GetWorld().QuitRequested());
}

}  // namespace
}  // namespace scenes_test
