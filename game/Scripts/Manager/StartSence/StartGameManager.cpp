#include "game/Scripts/Manager/StartSence/StartGameManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/Scripts/Model/GameTexts.h"

void StartGameManager::OnStart() {
  // Every record read its file when it became active; reading again here means the menu
  // never shows values older than the saved ones, also after a run.
  for (const auto& item : AllItems)
    engine::Checked(item.get()).LoadItem();
  for (const auto& product : AllProducts)
    engine::Checked(product.get()).LoadProduct();
  engine::Checked(settings.get()).LoadSettings();
  // The daily record is not read again: every change to it goes through the one in memory,
  // and a damaged file is then named once per start.
  // Back on the menu, no run is a daily one until its button says so.
  DailyChallenge::current.reset();
  ShowDailyRecords();

  engine::Ref<StartGameManager> self(this);
  startButton->onClick.AddListener([self] { self->StartGame(); });
  // No quit button where the application cannot quit (a browser page).
  if (quitButton) quitButton->onClick.AddListener([self] { self->QuitGame(); });
  shopButton->onClick.AddListener([self] { self->ToggleShopPanel(); });
  settingsButton->onClick.AddListener([self] { self->ToggleSettingsPanel(); });
  if (dailyButton) dailyButton->onClick.AddListener([self] { self->StartDailyGame(); });
  if (watchButton) watchButton->onClick.AddListener([self] { self->WatchDailyBest(); });
}

void StartGameManager::ShowDailyRecords() {
  if (!dailyRecords) return;
  const DailyDate today = DailyChallenge::Today();
  const int best = dailyRecords->BestOn(today);
  if (dailyBestText) {
    dailyBestText->SetText(best < 0 ? Tr("daily.notPlayed")
                                    : FillIn(Tr("daily.todayBest"), {std::to_string(best)}));
  }
  if (dailyStreakText) {
    dailyStreakText->SetText(
        FillIn(Tr("daily.streak"), {std::to_string(dailyRecords->Streak(today))}));
  }
  if (watchButton)
    watchButton->SetInteractable(engine::FileExists(DailyChallenge::BestReplayPath(today)));
}

void StartGameManager::StartDailyGame() {
  DailyChallenge::current =
      DailyChallenge::NewRun(engine::Checked(settings.get()).swipeSensitivity);
  engine::Log::Info("每日挑战 " + DailyDateText(DailyChallenge::current->date) + " seed " +
                    std::to_string(DailyChallenge::current->seed));
  StartGame();
}

void StartGameManager::WatchDailyBest() {
  DailyChallenge::watchRequested = true;
}

void StartGameManager::OnFrame() {
  if (GetWorld().Get<engine::Input>().GetKeyDown(engine::Key::Escape)) Back();
}

void StartGameManager::Back() {
  // On the bare menu back quits, as the quit button does; where there is none, nothing.
  if (panelLayers.CloseTop() == engine::PanelLayers::Back::NothingOpen && quitButton) QuitGame();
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
  engine::DumpReferences<StartGameManager>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> StartGameManager::ReferenceFields() const {
  return engine::ViewReferences<StartGameManager>(*this, kReferences);
}
