#pragma once

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

class GameManager;
class ItemButton;
class UIManager;

namespace game {

// The objects of a run scene that its managers point at. The game scene's builders fill it;
// a test's small run scene fills what it has (the rest stays unset).
struct RunObjects {
  // The world.
  engine::SceneObject* box = nullptr;
  engine::SceneObject* stamp = nullptr;
  // The HUD.
  engine::SceneObject* hud = nullptr;
  engine::Button* pauseButton = nullptr;  // bound to GameManager::PauseGame
  engine::Toggle* soundToggle = nullptr;  // AudioManager.soundToggle
  engine::Text* scoreText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* expText = nullptr;
  engine::Image* nextFurite = nullptr;
  engine::Image* nextFurite2 = nullptr;
  engine::Image* nextFuriteEquals = nullptr;
  engine::Button* downButton = nullptr;
  ItemButton* invincibleFruitItemButton = nullptr;
  ItemButton* arrowItemButton = nullptr;
  engine::SceneObject* playerItemsMenu = nullptr;
  // The menus.
  engine::SceneObject* pauseMenu = nullptr;
  engine::Text* pauseScoreText = nullptr;
  engine::Text* pauseLevelText = nullptr;
  engine::SceneObject* gameOverMenu = nullptr;
  engine::Text* gameOverScoreText = nullptr;
  engine::Text* gameOverPauseLevelText = nullptr;
  engine::SceneObject* levelUpMenu = nullptr;
  engine::SceneObject* levelUpOptionsContainer = nullptr;
  engine::SceneObject* shopLayout = nullptr;
  engine::SceneObject* adLayout = nullptr;
};

// Hands the run controller its scene objects: box, dropper, previews, buttons and menus.
void WireGameManager(GameManager& game, const RunObjects& objects);
// Hands the HUD manager its labels, menus and panels.
void WireUIManager(UIManager& ui, const RunObjects& objects);

}  // namespace game
