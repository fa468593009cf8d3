#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/text.h"

// The screen side of a run: the HUD labels, the pause and game-over figures, the owned-items
// menu and the level-up menu. One per run scene, reached through Instance.
class UIManager : public engine::Behaviour {
 public:
  // The live HUD manager (set and not destroyed).
  static engine::Ref<UIManager> Instance;

  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> ExpText;
  engine::Ref<engine::Text> PauseScoreText;
  engine::Ref<engine::Text> PauseLevelText;
  engine::Ref<engine::Text> GameOverScoreText;  // with the best-score tag
  engine::Ref<engine::Text> GameOverPauseLevelText;
  // The level-up panel; its active flag tells the input handler that an offer is open.
  engine::Ref<engine::SceneObject> LevelUpMenu;
  engine::Ref<engine::SceneObject> LevelUpOptionsContainer;  // parent of the option cards
  const engine::Template* LevelUpOptionPrefab = nullptr;     // not owned
  engine::Ref<engine::SceneObject> PlayerItemsMenu;          // its children are the tiles
  const engine::Template* ItemPrefab = nullptr;              // not owned
  engine::Ref<engine::SceneObject> ShopLayout;
  engine::Ref<engine::SceneObject> adLayout;

  void UpdatePauseMenu(int score, int level);
  void UpdateGameOverMenu(int score, int level);

  // The level-up offer's keyboard moves. The option cards come with the level-up menu; until
  // then these have no cards to act on.
  virtual void SelectNextOption();
  virtual void SelectPreviousOption();
  virtual void ConfirmSelection();

 protected:
  void OnCreate() override;

 private:
  int currentSelectedIndex = 0;
};
