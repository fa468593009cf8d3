// The run scene as the game builds it, in the engine: the owned-items tiles, the game-over tag
// and the shop panel over the pause menu, each also drawn to a screenshot. Screenshots go to
// FRUITBOX_HUD_SHOTS when it is set (to look at them), else to a temporary folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/haptics.h"
#include "engine/input/input_event.h"
#include "engine/io/data_folder.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/HapticFeedback.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/Model/Coins.h"
#include "game/Scripts/UI/ItemUI.h"
#include "game/fixtures/buzz_log.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

namespace fs = std::filesystem;

// These tests play the run scene headlessly: they push touches and call the managers, let frames
// pass, then read the resulting objects, texts and sounds back. Each test starts in a freshly
// loaded GameScene that has already run two frames, with the random seed and two saved settings
// fixed beforehand. Find throws on a wrong path, so a renamed object fails the test instead of
// dereferencing null. Shot draws the current frame, so it comes after the frames that bring the
// screen to the wanted state.
class RunScreensTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const char* wanted = std::getenv("FRUITBOX_HUD_SHOTS");
    if (wanted && *wanted) {
      shots = wanted;
      fs::create_directories(shots);
    } else {
      // mkdtemp fills in the six X's in place, so it needs a writable buffer, and afterwards
      // pattern holds the path of the folder it created.
      std::string pattern = (fs::temp_directory_path() / "fruitbox-hud-shots-XXXXXX").string();
      ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
      shots = pattern;
      ownShots = true;
    }
    // The base SetUp has already seeded with 7; seeding again before the load makes the scene's
    // random draws start from this seed.
    engine::Random::Seed(3);
    Settings& record = *context->data.settings;
    // With a stored best of 0, the 25 points in the game-over test count as a new best.
    record.HistoryHigh = 0;
    record.isMuted = false;
    app->GetWorld().LoadScene("GameScene");
    Frames(2);
  }
  // Only the temporary folder is removed; one named by the environment variable stays for viewing.
  // ownShots is set after mkdtemp succeeds, so a failed setup removes nothing.
  void TearDown() override {
    std::error_code ignored;
    if (ownShots) fs::remove_all(shots, ignored);
  }

  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* object = Scene().Find(path);
    if (!object) throw std::runtime_error("no " + path);
    return *object;
  }
  // Draws the frame to a PNG of that name; true when it was written.
  bool Shot(const std::string& name) {
    std::string path = (shots / name).string();
    if (!app->Screenshot(path)) return false;
    std::ifstream in(path, std::ios::binary);
    // Zero-filled, so a file shorter than four bytes fails the signature comparison.
    char head[4] = {};
    in.read(head, 4);
    return std::string(head, 4) == "\x89PNG";
  }

  fs::path shots;
  bool ownShots = false;
};

TEST_F(RunScreensTest, OwnedItemsShowAsTilesWithTheirIconsAndLevels) {
  ItemList owned;
  for (int id : {101, 102, 106, 104, 8}) {
    auto item = std::make_shared<ItemEntity>();
    const ItemEntity& catalogue = *context->data.FindItem(id);
    // The entry is a new object, so giving it a level leaves the catalogue's item unchanged.
    item->Id = catalogue.Id;
    item->Icon = catalogue.Icon;
    // The size is read before the push, so levels run from 1 for item 101 to 5 for item 8,
    // matching the i + 1 expected below.
    item->Level = static_cast<int>(owned.size()) + 1;
    owned.push_back(item);
  }
  GameEventMain::current->ItemUpdate(owned);
  Tap("Canvas/HUD/PlayerItemsButton");
  engine::SceneObject& menu = Find("Canvas/HUD/PlayerItemsMenu");
  ASSERT_TRUE(menu.ActiveSelf());
  ASSERT_EQ(menu.ChildCount(), 5);
  for (int i = 0; i < 5; ++i) {
    ItemUI& tile = *menu.Child(i).GetComponent<ItemUI>();
    EXPECT_EQ(tile.ItemIcon->GetSprite()->name, owned[static_cast<size_t>(i)]->Icon);
    EXPECT_EQ(tile.ItemLevel->GetText(), std::to_string(i + 1));
  }
  // The tiles lie inside the card, in rows of four from the top left.
  auto rect = [&](engine::SceneObject& o) { return *app->GetUi().FindScreenRect(o); };
  engine::FloatRect card = rect(menu);
  engine::FloatRect first = rect(menu.Child(0));
  engine::FloatRect fifth = rect(menu.Child(4));
  EXPECT_TRUE(card.x <= first.x && first.Right() <= card.Right() && fifth.y >= card.y);
  // Index 4 is the first tile of the second row, so it shares the first tile's left edge. Screen y
  // grows upwards, which makes the lower row's y the smaller one.
  EXPECT_FLOAT_EQ(fifth.x, first.x);
  EXPECT_LT(fifth.y, first.y);
  EXPECT_TRUE(Shot("items.png"));

  Tap("Canvas/HUD/PlayerItemsMenu");
  EXPECT_FALSE(menu.ActiveSelf());
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(RunScreensTest, TheGameOverMenuTagsANewBestScore) {
  GameManager& game = *GameManager::Instance;
  game.AddScore(25);
  game.GameOver();
  Frames(1);
  EXPECT_TRUE(Find("Canvas/GameOverMenu").ActiveSelf());
  EXPECT_EQ(UIManager::Instance->GameOverScoreText->GetText(), "25(最高分!)");
  EXPECT_EQ(UIManager::Instance->GameOverPauseLevelText->GetText(), "1");
  EXPECT_TRUE(Shot("game_over.png"));
  EXPECT_EQ(sink.CountErrors(), 0);
}

// A run that beats the best it began with gets its moment: the ribbon over a burst, its figure
// counting up to the score, and a sound of its own once the game-over sound has played; a tie
// or a lower score gets none. Every game over shows the coins the run earned, and buzzes long.
// The panel's own texts stay as they were.
TEST_F(RunScreensTest, OnlyARunThatBeatsTheBestGetsItsMoment) {
  std::vector<int> buzzes;
  app->GetWorld().Get<engine::Haptics>().Install(std::make_unique<fixtures::BuzzLog>(buzzes));
  const struct {
    const char* name;
    int bestBefore;
    bool moment;
  } cases[] = {
      {"a new best", 10, true},
      {"the first run ever", 0, true},
      {"a tie", 25, false},
      {"below the best", 40, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context->data.settings->HistoryHigh = c.bestBefore;
    app->GetWorld().LoadScene("GameScene");
    Frames(2);
    buzzes.clear();
    app->GetMixer().TakeEvents();
    GameManager& game = *GameManager::Instance;
    game.AddScore(25);
    game.GameOver();
    Frames(1);
    EXPECT_EQ(UIManager::Instance->GameOverScoreText->GetText(),
              c.bestBefore <= 25 ? "25(最高分!)" : "25");
    EXPECT_EQ(Find("Canvas/GameOverMenu/RunCoinsText").GetComponent<engine::Text>()->GetText(),
              "本局金币 +" + std::to_string(CoinsForPoints(25)));
    EXPECT_EQ(buzzes, std::vector<int>{HapticFeedback::kGameOverMilliseconds});
    engine::SceneObject& band = Find("Canvas/GameOverMenu/NewBest");
    EXPECT_EQ(band.ActiveSelf(), c.moment);
    auto newBestSounds = [&] {
      int count = 0;
      for (const engine::AudioEvent& e : app->GetMixer().TakeEvents())
        count += e.clip == "newbest";
      return count;
    };
    EXPECT_EQ(newBestSounds(), 0) << "not over the game-over sound";
    const std::string& figure =
        Find("Canvas/GameOverMenu/NewBest/NewBestFigure").GetComponent<engine::Text>()->GetText();
    if (c.moment) {
      EXPECT_LT(std::stoi(figure), 25) << "it counts up";
    }
    Seconds(3);
    EXPECT_EQ(newBestSounds(), c.moment ? 1 : 0);
    if (c.moment) {
      EXPECT_EQ(
          Find("Canvas/GameOverMenu/NewBest/NewBestFigure").GetComponent<engine::Text>()->GetText(),
          "25");
      EXPECT_TRUE(Shot("game_over_new_best.png"));
    }
  }
  EXPECT_EQ(sink.CountErrors(), 0);
}

// Buttons that hide their own panel click like every other: the sound is the button's, not
// the panel's.
TEST_F(RunScreensTest, AButtonThatClosesItsOwnPanelIsHeard) {
  // open is a function because it must run after the scene is reloaded, when GameManager::Instance
  // is looked up afresh.
  struct Case {
    const char* name;
    std::function<void()> open;
    const char* button;
    const char* panel;
  };
  const Case cases[] = {
      {"a level-up card",
       [&] { GameManager::Instance->AddScore(GameManager::Instance->MaxExperience); },
       "Canvas/LevelUpMenu/LevelUpOptionsContainer/LevelUpOption1", "Canvas/LevelUpMenu"},
      {"the pause menu's Resume", [&] { Tap("Canvas/HUD/PauseButton"); },
       "Canvas/PauseMenu/ResumeButton", "Canvas/PauseMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->GetWorld().LoadScene("GameScene");
    Frames(2);
    c.open();
    Frames(1);
    ASSERT_TRUE(Find(c.panel).ActiveSelf());
    // Discards the sounds made while opening the panel, such as the pause button's own click, so
    // the count covers the tap below alone.
    app->GetMixer().TakeEvents();
    Tap(c.button);
    EXPECT_FALSE(Find(c.panel).ActiveSelf());
    int clicks = 0;
    for (const engine::AudioEvent& e : app->GetMixer().TakeEvents())
      clicks += e.clip == "click";
    EXPECT_EQ(clicks, 1);
  }
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(RunScreensTest, TheShopAndAdPanelsOpenOverThePauseMenuAndClose) {
  GameManager::Instance->PauseGame();
  Frames(1);
  EXPECT_TRUE(Shot("pause.png"));
  struct PanelCase {
    const char* panel;
    const char* close;
  };
  for (auto [panel, close] : {PanelCase{"Shop", "CloseButton"}, PanelCase{"Ad", "CancelButton"}}) {
    SCOPED_TRACE(panel);
    // For "Shop" this gives Canvas/ShopLayout, opened by Canvas/PauseMenu/ShopButton.
    std::string layout = std::string("Canvas/") + panel + "Layout";
    Tap(std::string("Canvas/PauseMenu/") + panel + "Button");
    ASSERT_TRUE(Find(layout).ActiveSelf());
    // The panel is on top: a tap at its middle stops on it, not on the pause menu.
    engine::Vec2 middle = app->GetUi().FindScreenRect(Find(layout))->Center();
    engine::SceneObject* hit = app->GetUi().HitTest(Scene(), middle);
    ASSERT_NE(hit, nullptr);
    // rfind from position 0 can match only at the start, so 0 means the hit is the panel or
    // something beneath it; any other path gives npos.
    EXPECT_EQ(hit->Path().rfind(layout, 0), 0u) << hit->Path();
    EXPECT_TRUE(Shot(std::string(panel) + ".png"));
    Tap(layout + "/" + close);
    // Closing has to uncover the pause menu again, since the next case taps a button on it.
    EXPECT_FALSE(Find(layout).ActiveSelf());
  }
  EXPECT_TRUE(Find("Canvas/PauseMenu").ActiveSelf());
  EXPECT_EQ(sink.CountErrors(), 0);
}

}  // namespace
}  // namespace scenes_test
