#include "game/Scripts/Manager/UIManager.h"

#include <string>

#include "game/Scripts/Manager/GameManager.h"

engine::Ref<UIManager> UIManager::Instance;

void UIManager::OnCreate() {
  if (Instance && Instance.Get() != this) {
    Destroy(Owner());
    return;
  }
  Instance = this;
}

void UIManager::UpdatePauseMenu(int score, int level) {
  PauseScoreText->SetText(std::to_string(score));
  PauseLevelText->SetText(std::to_string(level));
}

void UIManager::UpdateGameOverMenu(int score, int level) {
  GameOverScoreText->SetText(std::to_string(score));
  if (score >= engine::Checked(GameManager::Instance->settings.get()).HistoryHigh) {
    GameOverScoreText->SetText(std::to_string(score) + "(最高分!)");
  }
  GameOverPauseLevelText->SetText(std::to_string(level));
}

// Seams: the option cards and their highlight come with the level-up menu.
void UIManager::SelectNextOption() {}
void UIManager::SelectPreviousOption() {}
void UIManager::ConfirmSelection() {}
