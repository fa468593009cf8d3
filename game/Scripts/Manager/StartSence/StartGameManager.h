#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_layers.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/DailyRecords.h"
#include "game/Scripts/Model/ItemEntity.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/Settings.h"
#include "game/Scripts/UI/LocalizedText.h"

// The start menu's controller: brings the saved records in when the menu starts, and binds
// the four buttons (start a run, quit, show or hide the shop and the settings panels).
class StartGameManager : public engine::Behaviour, public LanguageListener {
 public:
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> quitButton;  // empty where the application cannot quit
  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::SceneObject> shopPanel;
  engine::Ref<engine::SceneObject> settingsPanel;
  std::shared_ptr<Settings> settings;  // the shared player record
  ItemList AllItems;                   // the shared item records
  ProductList AllProducts;             // the shared product records
  // What the back key closes: every screen that can be open over the menu, topmost first as
  // they are drawn; the first-run guide has no close control, so the key leaves it alone.
  engine::PanelLayers panelLayers;

  // The daily challenge: its button starts today's run, the watch button the day's best
  // replay (interactable only when there is one); the texts show today's best and the streak.
  engine::Ref<engine::Button> dailyButton;
  engine::Ref<engine::Button> watchButton;
  engine::Ref<engine::Text> dailyBestText;
  engine::Ref<engine::Text> dailyStreakText;
  std::shared_ptr<DailyRecords> dailyRecords;  // the shared daily record

  // TargetSceneName := "GameScene", the loading scene next frame, 60 frames per second.
  // Time runs again first: a run must never start from a stopped clock.
  void StartGame();
  // Today's daily run: the date read now gives the run's seed.
  void StartDailyGame();
  // Asks the runner to play the day's best replay.
  void WatchDailyBest();
  void QuitGame();
  void ToggleShopPanel();
  void ToggleSettingsPanel();
  // Escape (Android: back): closes the topmost open screen of panelLayers through its close
  // control; on the bare menu it quits, as the quit button does.
  void Back();

  static const engine::ReferenceField<StartGameManager> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

  // The day's best and streak are written by code, so they follow a change of language here.
  void OnLanguageChanged() override { ShowDailyRecords(); }

 protected:
  void OnStart() override;

 private:
  // Today's best and streak on the labels, the watch button as the replays folder says.
  void ShowDailyRecords();
  void OnFrame() override;
};

inline const engine::ReferenceField<StartGameManager> StartGameManager::kReferences[] = {
    engine::Reference<&StartGameManager::startButton>("startButton"),
    engine::Reference<&StartGameManager::quitButton>("quitButton"),
    engine::Reference<&StartGameManager::shopButton>("shopButton"),
    engine::Reference<&StartGameManager::settingsButton>("settingsButton"),
    engine::Reference<&StartGameManager::shopPanel>("shopPanel"),
    engine::Reference<&StartGameManager::settingsPanel>("settingsPanel"),
    engine::Reference<&StartGameManager::panelLayers>("panelLayers"),
    engine::Reference<&StartGameManager::dailyButton>("dailyButton"),
    engine::Reference<&StartGameManager::watchButton>("watchButton"),
    engine::Reference<&StartGameManager::dailyBestText>("dailyBestText"),
    engine::Reference<&StartGameManager::dailyStreakText>("dailyStreakText"),
};
