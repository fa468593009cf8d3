#include "game/Scripts/Manager/InputManager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/Model/SwipeSteer.h"

void InputManager::OnFrame() {
  const engine::Input& input = GetWorld().Get<engine::Input>();
  GameManager& game = *GameManager::Instance;

  using RunState = GameManager::RunState;
  // A phone going to the background (which also loses focus) or a window losing focus mid-run
  // comes back paused; an offer, the pause menu and a finished run stay as they are.
  if (input.FocusLost() && game.CurrentRunState() == RunState::Playing) game.PauseGame();

  float horizontal = input.GetAxis("Horizontal");
  if (horizontal != 0) game.MoveStamp(horizontal);

  if (input.GetKeyDown(engine::Key::Space)) {
    game.DropFruit();
    return;
  }
  if (input.GetKeyDown(engine::Key::Escape)) {
    // The back key closes the topmost panel first, so that the run never plays on behind a
    // screen the player cannot see through. With none to close it pauses a run in play and
    // resumes a paused one; during an offer or once the run is over it does nothing.
    if (UIManager::Instance->panelLayers.CloseTop() != engine::PanelLayers::Back::Closed) {
      RunState state = game.CurrentRunState();
      if (state == RunState::Playing) {
        game.PauseGame();
      } else if (state == RunState::Paused) {
        game.ResumeGame();
      }
    }
  }
  if (input.GetKeyDown(engine::Key::N)) game.InvincibleFruitItemButton->button->onClick.Invoke();
  if (input.GetKeyDown(engine::Key::M)) game.ArrowItemButton->button->onClick.Invoke();

  bool left = input.GetKeyDown(engine::Key::Left);
  bool right = input.GetKeyDown(engine::Key::Right);
  bool confirm = input.GetKeyDown(engine::Key::Return);
  if (left || right || confirm) {
    UIManager& ui = *UIManager::Instance;
    if (ui.LevelUpMenu->ActiveInHierarchy()) {
      if (left) {
        ui.SelectPreviousOption();
      } else if (right) {
        ui.SelectNextOption();
      } else {
        ui.ConfirmSelection();
      }
    }
  }

  DetectTouchInput();
}

void InputManager::DetectTouchInput() {
  const engine::Input& input = GetWorld().Get<engine::Input>();
  int count = input.TouchCount();
  if (count == 0) return;
  GameManager& game = *GameManager::Instance;
  float width = static_cast<float>(input.ScreenWidth());
  float height = static_cast<float>(input.ScreenHeight());
  for (int i = 0; i < std::min(count, 2); ++i) {
    engine::Touch touch = input.GetTouch(i);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        touchStartPos = touch.position;
        break;
      case engine::TouchPhase::Moved:
        if (touch.position.x < width * 0.5f) {
          game.MoveStampBy(SwipeSteer(touch.deltaPosition.x, {width, height},
                                      engine::Checked(Settings.get()).swipeSensitivity,
                                      game.moveSpeed, GetTime().Scale()));
        }
        break;
      case engine::TouchPhase::Ended:
        if (touch.position.x >= width * 0.5f && touch.position.y <= height * 0.5f &&
            touch.position.y - touchStartPos.y < 0) {
          game.DropFruit();
        }
        break;
      case engine::TouchPhase::Stationary:
      case engine::TouchPhase::Canceled:
        break;
    }
  }
}
