#include "game/Scripts/Manager/StartSence/StartGameManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/Scripts/DumpPath.h"
#include "game/Scripts/Manager/LoadingManager.h"

void StartGameManager::OnStart() {
  // Every record read its file when it became active; reading again here means the menu
  // never shows values older than the saved ones, also after a run.
  for (const auto& item : AllItems)
    engine::Checked(item.get()).LoadItem();
  for (const auto& product : AllProducts)
    engine::Checked(product.get()).LoadProduct();
  engine::Checked(settings.get()).LoadSettings();

  engine::Ref<StartGameManager> self(this);
  startButton->onClick.AddListener([self] { self->StartGame(); });
  // No quit button where the application cannot quit (a browser page).
  if (quitButton) quitButton->onClick.AddListener([self] { self->QuitGame(); });
  shopButton->onClick.AddListener([self] { self->ToggleShopPanel(); });
  settingsButton->onClick.AddListener([self] { self->ToggleSettingsPanel(); });
}

void StartGameManager::OnFrame() {
  if (GetWorld().Get<engine::Input>().GetKeyDown(engine::Key::Escape)) Back();
}

void StartGameManager::Back() {
  if (guidePanel && guidePanel->ActiveSelf()) return;
  // The settings panel is drawn over the shop's.
  for (engine::SceneObject* panel : {settingsPanel.Get(), shopPanel.Get()}) {
    if (panel && panel->ActiveSelf()) {
      panel->SetActive(false);
      return;
    }
  }
  // On the bare menu back quits, as the quit button does; where there is none, nothing.
  if (quitButton) QuitGame();
}

void StartGameManager::StartGame() {
  GetTime().SetScale(1);
  LoadingManager::TargetSceneName = "GameScene";
  GetWorld().LoadScene("LoadingScene");
  GetTime().SetTargetFrameRate(60);
}

void StartGameManager::QuitGame() {
  // Every record was saved when it changed: nothing is left to write.
  GetWorld().Quit();
}

void StartGameManager::ToggleShopPanel() {
  engine::SceneObject& panel = *shopPanel;
  panel.SetActive(!panel.ActiveSelf());
}

void StartGameManager::ToggleSettingsPanel() {
  engine::SceneObject& panel = *settingsPanel;
  panel.SetActive(!panel.ActiveSelf());
}

void StartGameManager::DumpState(engine::Json& out) const {
  out["startButton"] = DumpPath(startButton);
  out["quitButton"] = DumpPath(quitButton);
  out["shopButton"] = DumpPath(shopButton);
  out["settingsButton"] = DumpPath(settingsButton);
  out["shopPanel"] = DumpPath(shopPanel);
  out["settingsPanel"] = DumpPath(settingsPanel);
  out["guidePanel"] = DumpPath(guidePanel);
}
