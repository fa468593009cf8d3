// The run's panels as the game builds them: each one's close control in view and uncovered on
// every screen shape, the back key through the real stack, the house video, and the offer's
// highlight.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_layers.h"
#include "engine/ui/placement.h"
#include "game/Scripts/Manager/StartSence/StartGameManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/UI/LevelUpOption.h"
#include "game/scenes/house_video.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

bool Active(engine::Scene& scene, const std::string& path) {
  engine::SceneObject* object = scene.Find(path);
  return object && object->ActiveInHierarchy();
}

bool IsWithin(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
  for (; object; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

class BackKeyTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    InstallHouseAdSdk(app->GetWorld(), engine::HouseAdMode::House);
  }
  // Clicks the button at path as its listeners would hear a tap, wherever it is drawn.
  void Click(const std::string& path) {
    engine::SceneObject* object = Scene().Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << path;
    object->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(1);
  }
  void Paused() {
    Tap("Canvas/HUD/PauseButton");
    ASSERT_TRUE(Active(Scene(), "Canvas/PauseMenu"));
  }
};

// A panel never hides the control that closes it: the control lies inside the screen and a
// finger at its centre reaches it, portrait and landscape.
TEST_F(BackKeyTest, EveryPanelsCloseControlIsInViewAndUncovered) {
  struct Panel {
    const char* name;
    std::vector<const char*> open;  // taps, from the run in play
    const char* close;
    const char* panel;
  };
  const Panel panels[] = {
      {"owned items",
       {"Canvas/HUD/PlayerItemsButton"},
       "Canvas/HUD/PlayerItemsMenu",
       "Canvas/HUD/PlayerItemsMenu"},
      {"pause menu",
       {"Canvas/HUD/PauseButton"},
       "Canvas/PauseMenu/ResumeButton",
       "Canvas/PauseMenu"},
      {"shop",
       {"Canvas/HUD/PauseButton", "Canvas/PauseMenu/ShopButton"},
       "Canvas/ShopLayout/CloseButton",
       "Canvas/ShopLayout"},
      {"ad panel",
       {"Canvas/HUD/PauseButton", "Canvas/PauseMenu/AdButton"},
       "Canvas/AdLayout/CancelButton",
       "Canvas/AdLayout"},
      {"ad panel over the shop",
       {"Canvas/HUD/PauseButton", "Canvas/PauseMenu/ShopButton",
        "Canvas/ShopLayout/Panel/AdButton"},
       "Canvas/AdLayout/CancelButton",
       "Canvas/AdLayout"},
  };
  struct Screen {
    int width, height;
  };
  for (Screen screen :
       {Screen{540, 960}, Screen{720, 1280}, Screen{1080, 1920}, Screen{1920, 1080}}) {
    for (const Panel& p : panels) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " +
                   p.name);
      Open(screen.width, screen.height);
      Load("GameScene");
      Frames(2);
      for (const char* tap : p.open)
        Tap(tap);
      ASSERT_TRUE(Active(Scene(), p.panel));
      engine::SceneObject& close = *Scene().Find(p.close);
      auto rect = app->GetUi().FindScreenRect(close);
      ASSERT_TRUE(rect.has_value());
      EXPECT_GE(rect->x, 0);
      EXPECT_GE(rect->y, 0);
      EXPECT_LE(rect->Right(), static_cast<float>(screen.width));
      EXPECT_LE(rect->Top(), static_cast<float>(screen.height));
      EXPECT_TRUE(IsWithin(app->GetUi().HitTest(Scene(), rect->Center()), close));
      Tap(p.close);
      EXPECT_FALSE(Active(Scene(), p.panel));
    }
  }
}

// The thanks card closes by its own button, which stays in view over the card; Escape closes
// it with the ad panel, leaving the pause menu.
TEST_F(BackKeyTest, TheThanksCardClosesWithItsPanelAndTheVideoIgnoresTheKey) {
  for (const char* how : {"ThankButton", "Escape"}) {
    SCOPED_TRACE(how);
    Load("GameScene");
    Frames(2);
    Paused();
    Tap("Canvas/PauseMenu/AdButton");
    Tap("Canvas/AdLayout/Panel/AdButton");
    Seconds(1.5f);
    ASSERT_NE(Scene().Find("HouseVideo"), nullptr);
    // The video holds every key: Escape neither closes it nor anything under it.
    Press(engine::Key::Escape);
    Seconds(15.5f);
    ASSERT_NE(Scene().Find("HouseVideo"), nullptr);
    EXPECT_TRUE(Active(Scene(), "Canvas/AdLayout"));
    EXPECT_EQ(TimeScale(), 0);
    Tap("HouseVideo/Frame/CloseButton");
    ASSERT_TRUE(Active(Scene(), "Canvas/AdLayout/ThanksPanel"));

    engine::SceneObject& thank = *Scene().Find("Canvas/AdLayout/ThanksPanel/ThankButton");
    auto rect = app->GetUi().FindScreenRect(thank);
    ASSERT_TRUE(rect.has_value());
    EXPECT_TRUE(IsWithin(app->GetUi().HitTest(Scene(), rect->Center()), thank));
    if (std::string(how) == "Escape") {
      Press(engine::Key::Escape);
    } else {
      Tap("Canvas/AdLayout/ThanksPanel/ThankButton");
    }
    EXPECT_FALSE(Active(Scene(), "Canvas/AdLayout"));
    EXPECT_TRUE(Active(Scene(), "Canvas/PauseMenu"));
    EXPECT_EQ(TimeScale(), 0);
  }
}

// One Escape from every combination of open screens of both scenes, as the game builds them:
// the topmost open panel closes through its own close control (the thanks card with its ad
// panel), the house video holds the key, the run's menus answer it themselves, and only the
// bare start menu quits.
TEST_F(BackKeyTest, OneEscapeClosesTheTopmostScreenOfEitherScene) {
  using Paths = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* scene;
    std::vector<const char*> open;  // buttons clicked in turn; "video": an ad starts playing
    Paths after;                    // the screens open after one Escape
    bool quits;
    float timeScale;
    bool firstStart = false;
  };
  const char* shop = "Canvas/Frame/ShopButton";
  const char* settings = "Canvas/Frame/SettingsButton";
  const char* shopAd = "Canvas/Frame/ShopPanel/Panel/AdButton";
  const char* pause = "Canvas/HUD/PauseButton";
  const char* runShop = "Canvas/PauseMenu/ShopButton";
  const char* runAd = "Canvas/PauseMenu/AdButton";
  const char* runShopAd = "Canvas/ShopLayout/Panel/AdButton";
  const char* thanks = "thanks";  // the video watched to its end and closed
  const char* video = "video";
  const Case cases[] = {
      {"start: the bare menu", "GameStart", {}, {}, true, 1},
      {"start: the shop", "GameStart", {shop}, {}, false, 1},
      {"start: the settings", "GameStart", {settings}, {}, false, 1},
      {"start: the settings over the shop",
       "GameStart",
       {shop, settings},
       {"Canvas/Frame/ShopPanel"},
       false,
       1},
      {"start: the ad panel over the shop",
       "GameStart",
       {shop, shopAd},
       {"Canvas/Frame/ShopPanel"},
       false,
       1},
      {"start: the ad panel over the shop and the settings",
       "GameStart",
       {settings, shop, shopAd},
       {"Canvas/Frame/ShopPanel", "Canvas/Frame/SettingsPanel"},
       false,
       1},
      {"start: the thanks card",
       "GameStart",
       {shop, shopAd, thanks},
       {"Canvas/Frame/ShopPanel"},
       false,
       1},
      {"start: the house video",
       "GameStart",
       {shop, shopAd, video},
       {"Canvas/Frame/ShopPanel", "Canvas/AdLayout", "HouseVideo"},
       false,
       1},
      {"start: the first-start guide", "GameStart", {}, {"Canvas/FirstGuide"}, false, 0, true},
      {"run: in play", "GameScene", {}, {"Canvas/PauseMenu"}, false, 0},
      {"run: the owned items", "GameScene", {"Canvas/HUD/PlayerItemsButton"}, {}, false, 1},
      {"run: the pause menu", "GameScene", {pause}, {}, false, 1},
      {"run: the owned items under the pause menu",
       "GameScene",
       {"Canvas/HUD/PlayerItemsButton", pause},
       {"Canvas/HUD/PlayerItemsMenu"},
       false,
       1},
      {"run: the shop", "GameScene", {pause, runShop}, {"Canvas/PauseMenu"}, false, 0},
      {"run: the ad panel", "GameScene", {pause, runAd}, {"Canvas/PauseMenu"}, false, 0},
      {"run: the ad panel over the shop",
       "GameScene",
       {pause, runShop, runShopAd},
       {"Canvas/PauseMenu", "Canvas/ShopLayout"},
       false,
       0},
      {"run: the thanks card",
       "GameScene",
       {pause, runShop, runShopAd, thanks},
       {"Canvas/PauseMenu", "Canvas/ShopLayout"},
       false,
       0},
      {"run: the house video",
       "GameScene",
       {pause, runShop, runShopAd, video},
       {"Canvas/PauseMenu", "Canvas/ShopLayout", "Canvas/AdLayout", "HouseVideo"},
       false,
       0},
      {"run: an offer", "GameScene", {"offer"}, {"Canvas/LevelUpMenu"}, false, 0},
      {"run: the game-over menu", "GameScene", {"over"}, {"Canvas/GameOverMenu"}, false, 0},
  };
  const std::vector<std::string> screens[] = {
      {"Canvas/FirstGuide", "Canvas/Frame/ShopPanel", "Canvas/Frame/SettingsPanel",
       "Canvas/AdLayout", "Canvas/AdLayout/ThanksPanel", "HouseVideo"},
      {"Canvas/HUD/PlayerItemsMenu", "Canvas/LevelUpMenu", "Canvas/PauseMenu",
       "Canvas/GameOverMenu", "Canvas/ShopLayout", "Canvas/AdLayout", "Canvas/AdLayout/ThanksPanel",
       "HouseVideo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(540, 960);
    InstallHouseAdSdk(app->GetWorld(), engine::HouseAdMode::House);
    context->data.settings->SetFirstTime(c.firstStart);
    Load(c.scene);
    Frames(2);
    for (const std::string step : c.open) {
      if (step == "offer") {
        Game().AddScore(Game().MaxExperience);
      } else if (step == "over") {
        Game().GameOver();
      } else if (step == video || step == thanks) {
        Click("Canvas/AdLayout/Panel/AdButton");
        Seconds(1.5f);
        ASSERT_NE(Scene().Find("HouseVideo"), nullptr);
        if (step == thanks) {
          Seconds(15.5f);
          Click("HouseVideo/Frame/CloseButton");
          ASSERT_TRUE(Active(Scene(), "Canvas/AdLayout/ThanksPanel"));
        }
      } else {
        Click(step);
      }
      Frames(1);
    }
    Press(engine::Key::Escape);
    Paths open;
    for (const std::string& path : screens[std::string(c.scene) == "GameStart" ? 0 : 1]) {
      if (Active(Scene(), path)) open.push_back(path);
    }
    EXPECT_EQ(open, c.after);
    EXPECT_EQ(app->GetWorld().QuitRequested(), c.quits);
    EXPECT_EQ(TimeScale(), c.timeScale);
    EXPECT_EQ(ErrorLines(), Paths{});
  }
}

// Each scene lists its screens for the back key topmost first as they are drawn (canvas sort
// order, then hierarchy order), so that a panel added anywhere keeps "topmost" true.
TEST_F(BackKeyTest, EachScenesLayersAreListedInDrawOrder) {
  for (const char* name : {"GameStart", "GameScene"}) {
    SCOPED_TRACE(name);
    Load(name);
    Frames(2);
    const engine::PanelLayers* layers = nullptr;
    if (std::string(name) == "GameStart") {
      layers = &Scene().Find("StartGameManager")->GetComponent<StartGameManager>()->panelLayers;
    } else {
      layers = &UIManager::Instance->panelLayers;
    }
    std::map<const engine::SceneObject*, int> order;
    Scene().ForEachObject(
        [&](engine::SceneObject& o) { order[&o] = static_cast<int>(order.size()); });
    std::optional<std::pair<int, int>> above;
    for (const engine::PanelLayer& layer : layers->Layers()) {
      ASSERT_TRUE(layer.panel);
      SCOPED_TRACE(layer.panel->Path());
      auto placement = engine::ResolvePlacement(*layer.panel, {540, 960});
      ASSERT_TRUE(placement.has_value());
      std::pair<int, int> drawn{placement->sortOrder, order.at(layer.panel.Get())};
      if (above) {
        EXPECT_LT(drawn, *above);
      }
      above = drawn;
    }
  }
}

// The real stack, one Escape at a time: ad panel, shop, pause menu; then the owned items.
TEST_F(BackKeyTest, EscapeWalksBackThroughTheRunsPanels) {
  Load("GameScene");
  Frames(2);
  Paused();
  Tap("Canvas/PauseMenu/ShopButton");
  Tap("Canvas/ShopLayout/Panel/AdButton");
  const std::vector<const char*> steps[] = {
      {"Canvas/PauseMenu", "Canvas/ShopLayout"}, {"Canvas/PauseMenu"}, {}};
  const char* all[] = {"Canvas/PauseMenu", "Canvas/ShopLayout", "Canvas/AdLayout"};
  for (const auto& open : steps) {
    Press(engine::Key::Escape);
    std::vector<const char*> now;
    for (const char* path : all) {
      if (Active(Scene(), path)) now.push_back(path);
    }
    EXPECT_EQ(now, open);
    EXPECT_EQ(TimeScale(), open.empty() ? 1 : 0);
  }
  Tap("Canvas/HUD/PlayerItemsButton");
  Press(engine::Key::Escape);
  EXPECT_FALSE(Active(Scene(), "Canvas/HUD/PlayerItemsMenu"));
  EXPECT_EQ(TimeScale(), 1);
}

// No card is tinted as the offer opens, and nothing sounds; the first move lights one and is
// heard.
TEST_F(BackKeyTest, TheOfferOpensWithNoCardHighlightedAndSilent) {
  Load("GameScene");
  Frames(2);
  Game().AddScore(Game().MaxExperience);
  Frames(1);
  const auto& cards = UIManager::Instance->LevelUpOptions();
  ASSERT_GE(cards.size(), 2u);
  auto clicks = [&] {
    int count = 0;
    for (const engine::AudioEvent& e : app->GetMixer().TakeEvents())
      count += e.clip == "click";
    return count;
  };
  auto yellow = [&](size_t i) { return cards[i]->buttonImage->GetColor().b < 0.5f; };
  EXPECT_FALSE(yellow(0));
  EXPECT_FALSE(yellow(1));
  EXPECT_EQ(clicks(), 0);
  Press(engine::Key::Right);
  EXPECT_FALSE(yellow(0));
  EXPECT_TRUE(yellow(1));
  EXPECT_EQ(clicks(), 1);
}

}  // namespace
}  // namespace scenes_test
