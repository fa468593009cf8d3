/*
 * Puts a run's figures on screen and runs the level-up offer. While enabled, the instance listens
 * to the hub's events and rewrites the HUD labels and item tiles from the values they carry; the
 * pause and game-over figures change only when their update methods are called. UpdateLevelUpMenu
 * builds the cards and gives each one a callback that ends in GameManager's SelectItem. The
 * selection methods move currentSelectedIndex over levelUpOptions, and the two must be reset
 * together to stay in step.
 */
#include "game/Scripts/Manager/UIManager.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/UI/ItemUI.h"
#include "game/Scripts/UI/LevelUpOption.h"

namespace {

// The highlighted card's tint, and every other card's.
constexpr engine::Color kHighlight{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kPlain{1, 1, 1, 1};

}  // namespace

void UIManager::OnCreate() {
  ClaimInstance();
}

void UIManager::OnEnable() {
  // A second manager is on its way out and shows nothing.
  if (!IsInstance()) return;
  GameEventMain& hub = *GameEventMain::current;
  // Each subscription has its counterpart in OnDisable; one added here needs one there, or the hub
  // would go on calling a disabled manager.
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
  // The tiles are rebuilt from the whole list on every event, so no tile has to be matched to its
  // item.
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
  // A tie counts as a best: with HistoryHigh at 500, a score of 500 gets the tag and 499 stays a
  // bare number. The test therefore also holds if HistoryHigh has already been raised to this
  // score.
  if (score >= engine::Checked(GameManager::Instance->settings.get()).HistoryHigh) {
    GameOverScoreText->SetText(FillIn(Tr("over.newBest"), {std::to_string(score)}));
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

// --- The level-up menu ---

void UIManager::UpdateLevelUpMenu(const ItemList& items) {
  engine::SceneObject& container = *LevelUpOptionsContainer;
  for (const auto& card : container.Children())
    Destroy(*card);
  // The old references and the old index go together: index 2 from an offer of three cards would
  // be out of range in an offer of two.
  levelUpOptions.clear();
  currentSelectedIndex = 0;
  // Shared by the offer's cards: a touch and a key in one frame, or a key on a card already
  // clicked, take the offer only once.
  auto taken = std::make_shared<bool>(false);
  for (const auto& drawn : items) {
    engine::SceneObject& object = Instantiate(LevelUpOptionPrefab, container);
    // Named by place, so that tools tell the cards apart by path.
    object.SetName(object.Name() + std::to_string(levelUpOptions.size() + 1));
    LevelUpOption& card = engine::Checked(object.GetComponent<LevelUpOption>());
    const ItemList& owned = GameManager::Instance->PlayerItems;
    // Matched by Id, not by pointer, because the drawn record need not be the same object as the
    // player's; empty owned entries are skipped.
    auto match = std::find_if(owned.begin(), owned.end(), [&](const auto& item) {
      return item && item->Id == engine::Checked(drawn.get()).Id;
    });
    // For an owned item the player's own record is used, so the level shown and the item passed to
    // SelectItem both come from it.
    std::shared_ptr<ItemEntity> chosen = match != owned.end() ? *match : drawn;
    // Captured by value: the callback shares ownership of the item and the flag, so both outlive
    // this method.
    auto take = [taken, chosen] {
      if (*taken) return;
      *taken = true;
      GameManager::Instance->SelectItem(*chosen);
    };
    if (match != owned.end()) {
      // An owned item shows the level it would reach, so level 2 is offered as 3; a new item is
      // offered at level 1.
      card.Initialize(*chosen, true, chosen->Level + 1, take);
    } else {
      card.Initialize(*chosen, false, 1, take);
    }
    // Added only after naming, since the name uses the size before the addition: the first card
    // gets 1. A card's position here is the index the selection uses.
    levelUpOptions.push_back(card);
  }
  // No card is lit until the first selection move, though Return already takes the first.
}

void UIManager::PaintSelection() {
  for (size_t i = 0; i < levelUpOptions.size(); ++i) {
    bool selected = static_cast<int>(i) == currentSelectedIndex;
    levelUpOptions[i]->buttonImage->SetColor(selected ? kHighlight : kPlain);
  }
}

void UIManager::UpdateSelectedOption() {
  PaintSelection();
  // The index is in range because both callers return early when there are no cards.
  LevelUpOption& card = *levelUpOptions[static_cast<size_t>(currentSelectedIndex)];
  card.PlaySound(card.clickSound);
}

void UIManager::SelectNextOption() {
  if (levelUpOptions.empty()) return;
  int count = static_cast<int>(levelUpOptions.size());
  // Wraps at the end: with 3 cards, index 2 goes to 3 % 3 = 0.
  currentSelectedIndex = (currentSelectedIndex + 1) % count;
  UpdateSelectedOption();
}

void UIManager::SelectPreviousOption() {
  if (levelUpOptions.empty()) return;
  int count = static_cast<int>(levelUpOptions.size());
  // count is added first because % keeps the sign in C++: from index 0 of 3 this gives 2 % 3 = 2,
  // while -1 % 3 would be -1, an invalid index.
  currentSelectedIndex = (count + currentSelectedIndex - 1) % count;
  UpdateSelectedOption();
}

void UIManager::ConfirmSelection() {
  if (levelUpOptions.empty()) return;
  LevelUpOption& card = *levelUpOptions[static_cast<size_t>(currentSelectedIndex)];
  // Goes through the button's own click event, so key and touch share one path and the offer's
  // taken flag covers both.
  engine::Checked(card.Owner().GetComponent<engine::Button>()).onClick.Invoke();
  card.PlaySound(card.clickSound);
}

void UIManager::DumpState(engine::Json& out) const {
  engine::DumpReferences<UIManager>(*this, kReferences, out);
  // Neither the index nor the cards are in kReferences, so they are added by hand.
  out["currentSelectedIndex"] = currentSelectedIndex;
  out["levelUpOptions"] = engine::ReferenceJson(levelUpOptions);
}

std::vector<engine::ReferenceView> UIManager::ReferenceFields() const {
  return engine::ViewReferences<UIManager>(*this, kReferences);
}
