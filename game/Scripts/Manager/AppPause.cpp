#include "game/Scripts/Manager/AppPause.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/Scripts/Manager/GameManager.h"

namespace {

// Time runs and no menu covers the box.
bool IsPlaying(const GameManager& game, float timeScale) {
  return timeScale == 1 && !game.pauseMenu->ActiveInHierarchy() &&
         !game.gameOverMenu->ActiveInHierarchy() && !game.levelUpMenu->ActiveInHierarchy();
}

}  // namespace

void AppPause::OnFrame() {
  const engine::Input& input = GetWorld().Get<engine::Input>();
  // Going to the background also loses focus.
  if (!input.FocusLost()) return;
  GameManager& game = *GameManager::Instance;
  if (IsPlaying(game, GetTime().Scale())) game.PauseGame();
}
