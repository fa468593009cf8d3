#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/Scripts/Model/ItemEntity.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/Settings.h"

// The start menu's controller: brings the saved records in when the menu starts, and binds
// the four buttons (start a run, quit, show or hide the shop and the settings panels).
class StartGameManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> quitButton;  // empty where the application cannot quit
  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::SceneObject> shopPanel;
  engine::Ref<engine::SceneObject> settingsPanel;
  // The first-run guide over the menu: while it is up, Escape leaves everything alone.
  engine::Ref<engine::SceneObject> guidePanel;
  std::shared_ptr<Settings> settings;  // the shared player record
  ItemList AllItems;                   // the shared item records
  ProductList AllProducts;             // the shared product records

  // TargetSceneName := "GameScene", the loading scene next frame, 60 frames per second.
  // Time runs again first: a run must never start from a stopped clock.
  void StartGame();
  void QuitGame();
  void ToggleShopPanel();
  void ToggleSettingsPanel();
  // Escape (Android: back): closes the topmost open panel (settings over shop); on the bare
  // menu it quits, as the quit button does.
  void Back();

  void DumpState(engine::Json& out) const override;

 protected:
  void OnStart() override;
  void OnFrame() override;
};
