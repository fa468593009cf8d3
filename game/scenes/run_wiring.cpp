/*
 * Copies the object pointers gathered in RunObjects into the fields of the run's two managers.
 * Nothing here checks for null, so a partly filled RunObjects is passed on as it stands.
 * levelUpMenu goes to both managers, which therefore point at one object; pauseButton and
 * soundToggle are not read here.
 */
#include "game/scenes/run_wiring.h"

#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/UI/ItemButton.h"

namespace game {

void WireGameManager(GameManager& game, const RunObjects& objects) {
  game.Box = objects.box;
  game.Stamp = objects.stamp;
  game.NextFurite = objects.nextFurite;
  game.NextFurite2 = objects.nextFurite2;
  game.NextFuriteEquals = objects.nextFuriteEquals;
  game.pauseMenu = objects.pauseMenu;
  game.gameOverMenu = objects.gameOverMenu;
  // The one field whose name does not match its source: it takes the HUD object.
  game.gameStart = objects.hud;
  game.levelUpMenu = objects.levelUpMenu;
  game.DownButton = objects.downButton;
  game.InvincibleFruitItemButton = objects.invincibleFruitItemButton;
  game.ArrowItemButton = objects.arrowItemButton;
}

void WireUIManager(UIManager& ui, const RunObjects& objects) {
  ui.ScoreText = objects.scoreText;
  ui.LevelText = objects.levelText;
  ui.ExpText = objects.expText;
  ui.PauseScoreText = objects.pauseScoreText;
  ui.PauseLevelText = objects.pauseLevelText;
  ui.GameOverScoreText = objects.gameOverScoreText;
  ui.GameOverPauseLevelText = objects.gameOverPauseLevelText;
  ui.LevelUpMenu = objects.levelUpMenu;
  ui.LevelUpOptionsContainer = objects.levelUpOptionsContainer;
  ui.ShopLayout = objects.shopLayout;
  ui.adLayout = objects.adLayout;
  ui.PlayerItemsMenu = objects.playerItemsMenu;
}

}  // namespace game
