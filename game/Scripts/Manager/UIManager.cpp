#include "game/Scripts/Manager/UIManager.h"

#include <string>

#include "engine/core/scene_object.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/UI/ItemUI.h"

void UIManager::OnCreate() {
  ClaimInstance();
}

void UIManager::OnEnable() {
  // A second manager is on its way out and shows nothing.
  if (!IsInstance()) return;
  GameEventMain& hub = *GameEventMain::current;
  hub.OnScoreChange.Subscribe(this, &UIManager::UpdateScore);
  hub.OnLevelChange.Subscribe(this, &UIManager::UpdateLevel);
  hub.OnExperienceChange.Subscribe(this, &UIManager::UpdateExperience);
  hub.OnItemUpdate.Subscribe(this, &UIManager::UpdatePlayerItemsMenu);
}

void UIManager::OnDisable() {
  if (!IsInstance()) return;
  GameEventMain& hub = *GameEventMain::current;
  hub.OnScoreChange.Unsubscribe(this, &UIManager::UpdateScore);
  hub.OnLevelChange.Unsubscribe(this, &UIManager::UpdateLevel);
  hub.OnExperienceChange.Unsubscribe(this, &UIManager::UpdateExperience);
  hub.OnItemUpdate.Unsubscribe(this, &UIManager::UpdatePlayerItemsMenu);
}

void UIManager::UpdateScore(int score) {
  ScoreText->SetText(std::to_string(score));
}

void UIManager::UpdateLevel(int level) {
  LevelText->SetText(std::to_string(level));
}

void UIManager::UpdateExperience(int experience, int maxExperience) {
  ExpText->SetText(std::to_string(experience) + "/" + std::to_string(maxExperience));
}

void UIManager::UpdatePlayerItemsMenu(const ItemList& items) {
  engine::SceneObject& menu = *PlayerItemsMenu;
  for (const auto& tile : menu.Children())
    Destroy(*tile);
  for (const auto& item : items) {
    engine::SceneObject& tile = Instantiate(ItemPrefab, menu);
    engine::Checked(tile.GetComponent<ItemUI>()).Initialize(engine::Checked(item.get()));
  }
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

void UIManager::ShowShop() {
  ShopLayout->SetActive(true);
}

void UIManager::HideShop() {
  ShopLayout->SetActive(false);
}

void UIManager::ShowAd() {
  adLayout->SetActive(true);
}

void UIManager::HideAd() {
  adLayout->SetActive(false);
}

// Seams: the option cards, their highlight and their choice come with the level-up menu.
void UIManager::UpdateLevelUpMenu(const ItemList& /*items*/) {}
void UIManager::SelectNextOption() {}
void UIManager::SelectPreviousOption() {}
void UIManager::ConfirmSelection() {}
