// Pictures made ahead: once a scene has drawn two frames, opening any of its panels makes none
// of its sprite pictures, also those its behaviours choose when it first shows (a slider's fill
// at its value, a product's or an item's icon, the letters of a sprite title), at every screen
// shape; and warming, threads and the disk cache change when pictures are made, never the
// pixels.

#include <functional>

#include "engine/render/frame_renderer.h"
#include "game/Scripts/Manager/StartSence/StartGameManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "scenes_fixture.h"
#include "support/temp_folder.h"

namespace scenes_test {
namespace {

class WarmTest : public SceneTest {
 protected:
  void Drawn(int count = 1) {
    for (int i = 0; i < count; ++i)
      app->RunFrame(kFrame, true);
  }
  long Rasters() { return app->GetRenderer()->Stats().spriteRasters; }
  StartGameManager& Menu() {
    return *engine::Checked(Scene().Find("StartGameManager")).GetComponent<StartGameManager>();
  }

  struct Show {
    const char* name;
    std::function<void()> open;
  };
  // Each panel after the other, each shown for a few frames, then closed again.
  std::vector<Show> StartMenuShows() {
    return {{"shop", [this] { Menu().ToggleShopPanel(); }}, {"settings", [this] {
                                                               Menu().ToggleShopPanel();
                                                               Menu().ToggleSettingsPanel();
                                                             }}};
  }
  std::vector<Show> RunShows() {
    return {{"pause", [] { GameManager::Instance->PauseGame(); }},
            {"shop", [] { UIManager::Instance->ShowShop(); }},
            {"ad panel", [] { UIManager::Instance->ShowAd(); }},
            {"game over", [] {
               UIManager::Instance->HideAd();
               UIManager::Instance->HideShop();
               GameManager::Instance->ResumeGame();
               GameManager::Instance->GameOver();
             }}};
  }
};

TEST_F(WarmTest, OnceAWarmedSceneIsShownItsPanelsOpenWithoutMakingTheirPictures) {
  for (Shape shape : {Shape{540, 960}, Shape{1080, 2400}, Shape{1920, 1080}}) {
    for (const char* scene : {"GameStart", "GameScene"}) {
      SCOPED_TRACE(Tag(shape) + " " + scene);
      Open(shape.width, shape.height);
      context->data.settings->firstTime = false;
      Load(scene);
      Drawn(2);  // the first frame makes what it shows, the second everything else
      for (const Show& show : std::string(scene) == "GameStart" ? StartMenuShows() : RunShows()) {
        SCOPED_TRACE(show.name);
        const long before = Rasters();
        show.open();
        Drawn(3);
        EXPECT_EQ(Rasters() - before, 0);
      }
    }
  }
}

TEST_F(WarmTest, AnOfferShowsItsCardsWithoutMakingAPicture) {
  Open(1080, 2400);
  context->data.settings->firstTime = false;
  Load("GameScene");
  Drawn(2);
  const long warmed = Rasters();
  GameManager& game = *GameManager::Instance;
  game.AddScore(game.MaxExperience - game.Experience);
  Drawn(1);
  ASSERT_FALSE(UIManager::Instance->LevelUpOptions().empty());
  // The cards' rims, faces and wells, and every item's icon.
  EXPECT_EQ(Rasters() - warmed, 0);
}

TEST_F(WarmTest, WarmingThreadsAndTheDiskCacheDrawTheSamePixels) {
  TempFolder cache;
  // Every frame of a start menu with its shop opened, and of a run paused over its shop.
  auto frames = [&](bool warming, int threads, const std::string& disk) {
    std::vector<std::vector<uint8_t>> out;
    for (const char* scene : {"GameStart", "GameScene"}) {
      Open(540, 960);
      context->data.settings->firstTime = false;
      app->SetWarming(warming);
      app->GetRenderer()->SetRasterThreads(threads);
      app->GetRenderer()->SetDiskCache(disk);
      Load(scene);
      for (int i = 0; i < 3; ++i) {
        Drawn();
        out.push_back(app->GetRenderer()->ReadPixels());
      }
      if (std::string(scene) == "GameStart") {
        Menu().ToggleShopPanel();
      } else {
        GameManager::Instance->PauseGame();
        UIManager::Instance->ShowShop();
      }
      Drawn();
      out.push_back(app->GetRenderer()->ReadPixels());
      app->GetWorld().UnloadScene();
    }
    return out;
  };
  const auto plain = frames(false, 1, "");
  EXPECT_EQ(frames(true, 1, ""), plain);
  EXPECT_EQ(frames(true, 0, ""), plain);
  EXPECT_EQ(frames(true, 4, cache.Path()), plain);  // fills the disk cache
  EXPECT_EQ(frames(true, 4, cache.Path()), plain);  // reads it
}

}  // namespace
}  // namespace scenes_test
