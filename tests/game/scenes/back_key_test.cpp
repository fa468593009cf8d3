// The run's panels as the game builds them: each one's close control in view and uncovered on
// every screen shape, the back key through the real stack, the house video, and the offer's
// highlight.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/ui/image.h"
#include "game/Scripts/Ad/HouseVideo.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/UI/LevelUpOption.h"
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

// The card Return takes is tinted as the offer opens, without a sound; a move is heard.
TEST_F(BackKeyTest, TheOfferOpensWithItsFirstCardHighlightedAndSilent) {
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
  EXPECT_TRUE(yellow(0));
  EXPECT_FALSE(yellow(1));
  EXPECT_EQ(clicks(), 0);
  Press(engine::Key::Right);
  EXPECT_FALSE(yellow(0));
  EXPECT_TRUE(yellow(1));
  EXPECT_EQ(clicks(), 1);
}

}  // namespace
}  // namespace scenes_test
