// The back key (Escape, Android: back) in a run: the topmost open panel goes first, and only
// with none to close does the key pause or resume the run.

#include "run_fixture.h"

namespace run_test {
namespace {

using engine::Key;
using State = GameManager::RunState;

class BackKeyTest : public RunTest {
 protected:
  // The panels that open over the pause menu and the HUD, as the game stacks them: a close
  // control each (the owned-items card is its own), the thanks card inside the ad panel.
  void LoadWithPanels() {
    RunOptions options;
    options.allItems = {Item(ItemType::Arrow, 0.01f, 1, 1)};
    Time().SetScale(1);  // as the scene before a run leaves it
    LoadRun(options);
    engine::Scene& scene = Scene();
    engine::SceneObject& canvas = *scene.Find("Canvas");
    items = scene.Find("Canvas/PlayerItemsMenu");
    shop = &scene.CreateObject("ShopLayout", &canvas);
    ad = &scene.CreateObject("AdLayout", &canvas);
    thanks = &scene.CreateObject("ThanksPanel", ad);
    auto closer = [&](engine::SceneObject& panel, engine::SceneObject& on) {
      engine::Button& button = on.GetComponent<engine::Button>()
                                   ? *on.GetComponent<engine::Button>()
                                   : on.AddComponent<engine::Button>();
      engine::Ref<engine::SceneObject> target(panel);
      button.onClick.AddListener([this, target, name = panel.Name()] {
        closed.push_back(name);
        target->SetActive(false);
      });
      return engine::Ref<engine::Button>(button);
    };
    engine::SceneObject& thank = scene.CreateObject("ThankButton", thanks);
    engine::Ref<engine::Button> thankButton = closer(*thanks, thank);
    thankButton->onClick.AddListener([this] { ad->SetActive(false); });
    run.ui->panelLayers = {
        {*thanks, thankButton},
        {*ad, closer(*ad, scene.CreateObject("CancelButton", ad))},
        {*shop, closer(*shop, scene.CreateObject("CloseButton", shop))},
        {*run.gameOverMenu, {}},
        {*run.pauseMenu, {}},
        {*run.levelUpMenu, {}},
        {*items, closer(*items, *items)},
    };
    for (engine::SceneObject* panel : {items, shop, ad, thanks})
      panel->SetActive(false);
    Frames(1);
  }

  GameManager& game() { return *run.game; }

  std::vector<std::string> Open() {
    std::vector<std::string> out;
    for (engine::SceneObject* panel :
         {items, run.levelUpMenu, run.pauseMenu, run.gameOverMenu, shop, ad, thanks}) {
      if (panel->ActiveInHierarchy()) out.push_back(panel->Name());
    }
    return out;
  }

  engine::SceneObject* items = nullptr;
  engine::SceneObject* shop = nullptr;
  engine::SceneObject* ad = nullptr;
  engine::SceneObject* thanks = nullptr;
  std::vector<std::string> closed;  // the close controls Escape clicked, by panel
};

TEST_F(BackKeyTest, EscapeClosesTheTopmostOpenPanelElseActsOnTheRun) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void()> open;
    Names closed;  // what one Escape closes
    Names after;   // what stays open
    State state;   // and the run's state after it
  };
  const Case cases[] = {
      {"nothing open", [] {}, {}, {"PauseMenu"}, State::Paused},
      {"the owned items over the HUD",
       [&] { items->SetActive(true); },
       {"PlayerItemsMenu"},
       {},
       State::Playing},
      {"the pause menu", [&] { game().PauseGame(); }, {}, {}, State::Playing},
      {"the shop over the pause menu",
       [&] {
         game().PauseGame();
         shop->SetActive(true);
       },
       {"ShopLayout"},
       {"PauseMenu"},
       State::Paused},
      {"the ad panel over the pause menu",
       [&] {
         game().PauseGame();
         ad->SetActive(true);
       },
       {"AdLayout"},
       {"PauseMenu"},
       State::Paused},
      {"the ad panel over the shop",
       [&] {
         game().PauseGame();
         shop->SetActive(true);
         ad->SetActive(true);
       },
       {"AdLayout"},
       {"PauseMenu", "ShopLayout"},
       State::Paused},
      {"the thanks card closes with its ad panel",
       [&] {
         game().PauseGame();
         shop->SetActive(true);
         ad->SetActive(true);
         thanks->SetActive(true);
       },
       {"ThanksPanel"},
       {"PauseMenu", "ShopLayout"},
       State::Paused},
      // A screen over the owned items hides them: the key is that screen's.
      {"the owned items under the pause menu",
       [&] {
         items->SetActive(true);
         game().PauseGame();
       },
       {},
       {"PlayerItemsMenu"},
       State::Playing},
      {"the owned items under an offer",
       [&] {
         items->SetActive(true);
         game().AddScore(100);
       },
       {},
       {"PlayerItemsMenu", "LevelUpMenu"},
       State::OfferOpen},
      {"the owned items under the game-over menu",
       [&] {
         items->SetActive(true);
         game().GameOver();
       },
       {},
       {"PlayerItemsMenu", "GameOverMenu"},
       State::Over},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWithPanels();
    c.open();
    closed.clear();
    Press(Key::Escape);
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(Open(), c.after);
    EXPECT_EQ(game().CurrentRunState(), c.state);
    EXPECT_EQ(Time().Scale(), c.state == State::Playing ? 1 : 0);
  }
}

}  // namespace
}  // namespace run_test
