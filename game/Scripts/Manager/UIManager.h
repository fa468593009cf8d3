#pragma once

#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_layers.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/ItemEntity.h"

class LevelUpOption;

// The screen side of a run: the HUD labels (rewritten from the hub's events while enabled),
// the pause and game-over figures, the owned-items tiles, the in-run shop and ad panels and
// the level-up menu. One per run scene, reached through Instance. It owns no game state.
class UIManager : public engine::SingleInstance<UIManager> {
 public:
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> ExpText;  // "experience/maxExperience"
  engine::Ref<engine::Text> PauseScoreText;
  engine::Ref<engine::Text> PauseLevelText;
  engine::Ref<engine::Text> GameOverScoreText;  // with the best-score tag
  engine::Ref<engine::Text> GameOverPauseLevelText;
  // The level-up panel; its active flag tells the input handler that an offer is open.
  engine::Ref<engine::SceneObject> LevelUpMenu;
  engine::Ref<engine::SceneObject> LevelUpOptionsContainer;  // parent of the option cards
  const engine::Template* LevelUpOptionPrefab = nullptr;     // not owned
  // The owned-items menu. All its children are tiles: each rebuild destroys every one.
  engine::Ref<engine::SceneObject> PlayerItemsMenu;
  const engine::Template* ItemPrefab = nullptr;  // one tile with an ItemUI; not owned
  engine::Ref<engine::SceneObject> ShopLayout;
  engine::Ref<engine::SceneObject> adLayout;

  // What the back key (Escape, Android: back) closes: every screen that can be open over the
  // box, topmost first as they are drawn; the menus have no close control, the run controller
  // answers the key for them.
  engine::PanelLayers panelLayers;

 private:
  int currentSelectedIndex = 0;
  std::vector<engine::Ref<LevelUpOption>> levelUpOptions;  // the offer's cards, in order

 public:
  // Called by the run controller before it shows the pause or the game-over menu.
  void UpdatePauseMenu(int score, int level);
  void UpdateGameOverMenu(int score, int level);

  // Bound to the run scene's buttons; no code calls them.
  void ShowShop();
  void HideShop();
  void ShowAd();
  void HideAd();

  // The level-up offer: one card per drawn item, in order, replacing the last offer's cards.
  // The first card is highlighted from the start, as the one a confirmation takes before any
  // move. An offer is taken once, whichever card or key takes it.
  virtual void UpdateLevelUpMenu(const ItemList& items);
  // Move the highlight one card on or back, wrapping around; nothing without cards.
  virtual void SelectNextOption();
  virtual void SelectPreviousOption();
  // Takes the highlighted card as its click would; nothing without cards.
  virtual void ConfirmSelection();

  // For tests, dumps and screens.
  int CurrentSelectedIndex() const { return currentSelectedIndex; }
  const std::vector<engine::Ref<LevelUpOption>>& LevelUpOptions() const { return levelUpOptions; }

  static const engine::ReferenceField<UIManager> kReferences[];
  static constexpr engine::Use kUses[] = {{"GameManager"}, {"GameEventMain"}};
  std::span<const engine::Use> Uses() const override { return kUses; }
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Handlers of the hub's events.
  void UpdateScore(int score);
  void UpdateLevel(int level);
  void UpdateExperience(int experience, int maxExperience);
  void UpdatePlayerItemsMenu(const ItemList& items);

  // Tints the highlighted card and whitens the others, silently.
  void PaintSelection();
  // A move's highlight, with its sound.
  void UpdateSelectedOption();
};

inline const engine::ReferenceField<UIManager> UIManager::kReferences[] = {
    engine::Reference<&UIManager::ScoreText>("ScoreText"),
    engine::Reference<&UIManager::LevelText>("LevelText"),
    engine::Reference<&UIManager::ExpText>("ExpText"),
    engine::Reference<&UIManager::PauseScoreText>("PauseScoreText"),
    engine::Reference<&UIManager::PauseLevelText>("PauseLevelText"),
    engine::Reference<&UIManager::GameOverScoreText>("GameOverScoreText"),
    engine::Reference<&UIManager::GameOverPauseLevelText>("GameOverPauseLevelText"),
    engine::Reference<&UIManager::LevelUpMenu>("LevelUpMenu"),
    engine::Reference<&UIManager::LevelUpOptionsContainer>("LevelUpOptionsContainer"),
    engine::Reference<&UIManager::LevelUpOptionPrefab>("LevelUpOptionPrefab"),
    engine::Reference<&UIManager::PlayerItemsMenu>("PlayerItemsMenu"),
    engine::Reference<&UIManager::ItemPrefab>("ItemPrefab"),
    engine::Reference<&UIManager::ShopLayout>("ShopLayout"),
    engine::Reference<&UIManager::adLayout>("adLayout"),
    engine::Reference<&UIManager::panelLayers>("panelLayers"),
};
