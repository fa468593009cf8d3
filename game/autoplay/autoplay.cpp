/*
 * Plays the game by turning its visible state into input events. BeforeFrame decides what the
 * coming frame receives, and AfterFrame notes what that frame did: a new controller resets the
 * run's counters, and an open game-over menu ends the run. Taps and presses pass through a queue
 * and set a cooldown during which nothing new is decided, while the steering keys are written
 * straight to the input and remembered as held. A controller is played only once AfterFrame has
 * taken it up as the current run.
 */
#include "game/autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/automation/screen_rect.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/FruitController.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/UIManager.h"

namespace game {

using engine::InputEvent;
using engine::Key;
using engine::TouchPhase;

namespace {

// Frames a steer may take before the player drops wherever the dropper is.
constexpr int kMaxSteerFrames = 600;
// Columns the player compares when no fruit of the hanging fruit's level lies open.
constexpr int kColumns = 13;

bool IsSummonFruit(int id) {
  return id == Const::InvincibleFruitId || id == Const::ArrowId;
}

// A lying fruit reduced to its bounding box and level, which is all that ChooseTarget compares.
struct PlacedFruit {
  float x;
  float top;
  float halfWidth;
  int level;
};

}  // namespace

Autoplayer::Autoplayer(engine::Engine& engine, int runs) : engine_(engine), runs_(runs) {}

Autoplayer::~Autoplayer() {
  // The subscription captures this, so it must not outlive the player.
  FollowScores(nullptr);
}

void Autoplayer::FollowScores(GameEventMain* hub) {
  if (GameEventMain* old = hub_.Get()) old->OnScoreChange.Unsubscribe(this);
  hub_ = hub;
  // The run's first score change (to 0) came with the frame that built it, before this.
  if (hub) hub->OnScoreChange.Subscribe(this, [this](int) { ++merges_; });
}

void Autoplayer::BeforeFrame(std::vector<InputEvent>& input) {
  // Comes before the early returns, so that the release of a tap or key still goes out during the
  // cooldown and after the last run.
  queued_.TakeDue(input);
  if (Done()) return;
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  engine::World& world = engine_.GetWorld();
  if (world.HasPendingLoad()) return;
  const std::string& scene = world.ActiveSceneName();
  if (scene == "GameStart") {
    ReleaseKeys(input);
    StartFromMenu();
  } else if (GameManager* game = GameManager::Instance.Get(); game && run_ == game) {
    // Until AfterFrame has seen this controller, the counters and the target still belong to the
    // run before it.
    Play(*game, input);
  }
}

void Autoplayer::AfterFrame() {
  GameManager* game = GameManager::Instance.Get();
  if (!game || Done()) return;
  if (!(run_ == game)) {
    // A new run controller is a new run; this frame built it.
    run_ = game;
    runOver_ = false;
    runFrames_ = 0;
    merges_ = 0;
    FollowScores(GameEventMain::current.Get());
    // Forces Steer to choose a target afresh for the new run's first fruit.
    targetFruit_.Reset();
  }
  if (runOver_) return;
  ++runFrames_;
  if (game->gameOverMenu && game->gameOverMenu->ActiveInHierarchy()) {
    // Set along with the count, so a menu that stays open for many frames is counted and logged
    // once.
    runOver_ = true;
    ++finished_;
    engine::Log::Info("autoplay run " + std::to_string(finished_) + ": score " +
                      std::to_string(game->Score) + " level " + std::to_string(game->Level) +
                      " merges " + std::to_string(merges_) + " frames " +
                      std::to_string(runFrames_));
  }
}

void Autoplayer::Play(GameManager& game, std::vector<InputEvent>& input) {
  if (runOver_) {
    ReleaseKeys(input);
    Restart(game);
    return;
  }
  UIManager* ui = UIManager::Instance.Get();
  if (ui && ui->LevelUpMenu && ui->LevelUpMenu->ActiveInHierarchy()) {
    ReleaseKeys(input);
    TakeFirstCard(*ui);
    return;
  }
  if (game.pauseMenu && game.pauseMenu->ActiveInHierarchy()) {
    ReleaseKeys(input);
    Press(Key::Escape);
    return;
  }
  // Stopped time offers nothing to steer. The menus are tested above this line, so they are still
  // answered when they are open at scale zero.
  if (engine_.GetWorld().GetTime().Scale() == 0) return;
  if (game.CurrentFruit() && !game.IsDropping()) {
    Steer(game, input);
  } else {
    ReleaseKeys(input);
  }
}

void Autoplayer::Steer(GameManager& game, std::vector<InputEvent>& input) {
  engine::SceneObject* fruit = game.CurrentFruit();
  // The target is chosen once for each hanging fruit; choosing again in every frame could send the
  // dropper back and forth while the pile moves.
  if (!(targetFruit_ == fruit)) {
    targetFruit_ = fruit;
    targetX_ = std::clamp(ChooseTarget(game), game.minX, game.maxX);
    steerFrames_ = 0;
  }
  float x = game.Stamp->Position().x;
  float dx = targetX_ - x;
  // How far the next frame moves the dropper if the key stays down: the axis ramps up.
  const float frame = engine_.GetWorld().GetTime().UnscaledDeltaTime();
  float axis = std::fabs(engine_.GetInput().GetAxis("Horizontal"));
  // A frame of no length counts as a full ramp, which avoids dividing zero time into the step.
  float ramp = frame > 0 ? frame / engine::Input::kAxisRampSeconds : 1;
  float nextStep = std::min(1.0f, axis + ramp) * game.moveSpeed * frame;
  // Within half a step, moving on would end farther away: with a step of 0.2 and 0.08 to go, it
  // would land 0.12 past the target. The floor of 0.01 keeps the window open when the step is
  // tiny. The frame count rises only while the target is not reached, and past its limit the fruit
  // is dropped anyway, so a dropper that cannot get there does not stall the run.
  if (std::fabs(dx) <= std::max(nextStep * 0.5f, 0.01f) || ++steerFrames_ > kMaxSteerFrames) {
    ReleaseKeys(input);
    Press(Key::Space);
    return;
  }
  Hold(dx > 0 ? Key::Right : Key::Left, input);
}

float Autoplayer::ChooseTarget(GameManager& game) const {
  engine::SceneObject* hanging = game.CurrentFruit();
  auto* hangingController = hanging->GetComponent<FruitController>();
  int level =
      hangingController && hangingController->FuriteData ? hangingController->FuriteData->Level : 0;
  int id =
      hangingController && hangingController->FuriteData ? hangingController->FuriteData->Id : 0;
  auto* hangingRenderer = hanging->GetComponent<engine::SpriteRenderer>();
  float radius = hangingRenderer ? hangingRenderer->Bounds().Size().x / 2 : 0.5f;

  std::vector<PlacedFruit> placed;
  hanging->GetScene().ForEachObject([&](engine::SceneObject& o) {
    if (&o == hanging || o.IsDestroyPending() || !o.ActiveInHierarchy()) return;
    auto* controller = o.GetComponent<FruitController>();
    auto* renderer = o.GetComponent<engine::SpriteRenderer>();
    // Only fruits already let go and not yet merged away make up the pile.
    if (!controller || !renderer || !controller->isDropping || controller->IsCombined()) return;
    engine::Bounds box = renderer->Bounds();
    placed.push_back({box.Center().x, box.max.y, box.Size().x / 2,
                      controller->FuriteData ? controller->FuriteData->Level : 0});
  });
  // The top of the pile under a fruit of this radius dropped at x.
  auto surface = [&](float x) {
    // An empty column stays at minus infinity, so it counts as lower than any fruit.
    float top = -std::numeric_limits<float>::infinity();
    for (const PlacedFruit& f : placed) {
      if (std::fabs(f.x - x) < f.halfWidth + radius) top = std::max(top, f.top);
    }
    return top;
  };
  const float here = game.Stamp->Position().x;

  if (!IsSummonFruit(id)) {
    // The highest open fruit of the same level: nothing lies on it.
    const PlacedFruit* best = nullptr;
    for (const PlacedFruit& f : placed) {
      if (f.level != level) continue;
      float over = -std::numeric_limits<float>::infinity();
      for (const PlacedFruit& g : placed) {
        // Only 70 percent of the touching distance counts as lying over: with two half widths of
        // 1, a higher fruit blocks this one when their centres are less than 1.4 apart, while one
        // farther to the side leaves it open.
        if (&g != &f && std::fabs(g.x - f.x) < (g.halfWidth + f.halfWidth) * 0.7f)
          over = std::max(over, g.top);
      }
      if (over > f.top) continue;
      if (!best || f.top > best->top) best = &f;
    }
    if (best) return best->x;
  }
  // Otherwise the lowest column (an arrow or an invincible fruit: the highest one, where it
  // clears or merges the most).
  bool highest = IsSummonFruit(id);
  float bestX = here;
  float bestTop = 0;
  bool any = false;
  // The columns run from minX to maxX with both ends included: for a range of -3 to 3 they are 0.5
  // apart, and column 4 is at -1.
  for (int i = 0; i < kColumns; ++i) {
    float x = game.minX +
              (game.maxX - game.minX) * static_cast<float>(i) / static_cast<float>(kColumns - 1);
    float top = surface(x);
    // Equal heights go to the column nearest the dropper. In an empty box all columns tie at minus
    // infinity, so the fruit falls close to where it hangs.
    bool better = !any || (highest ? top > bestTop : top < bestTop) ||
                  (top == bestTop && std::fabs(x - here) < std::fabs(bestX - here));
    if (better) {
      bestX = x;
      bestTop = top;
      any = true;
    }
  }
  return bestX;
}

bool Autoplayer::Tap(engine::SceneObject* object) {
  // Null is accepted, so the result of FindButton can be passed straight in.
  if (!object || !object->ActiveInHierarchy()) return false;
  std::optional<engine::FloatRect> rect = engine::ScreenRectOf(engine_, *object);
  if (!rect) return false;
  queued_.Add(0, InputEvent::Touch(0, TouchPhase::Began, rect->Center()));
  queued_.Add(1, InputEvent::Touch(0, TouchPhase::Ended, rect->Center()));
  // One frame for the touch, one for its release and one more for the game to react before the
  // next decision.
  cooldown_ = 3;
  return true;
}

void Autoplayer::Press(Key key) {
  queued_.Add(0, InputEvent::KeyDown(key));
  queued_.Add(1, InputEvent::KeyUp(key));
  cooldown_ = 2;
}

void Autoplayer::Hold(Key key, std::vector<InputEvent>& input) {
  bool right = key == Key::Right;
  // Bound to the flags by side, so one piece of code serves both directions. The opposite key is
  // released before this one goes down, and a key already held sends no second key-down.
  bool& held = right ? rightHeld_ : leftHeld_;
  bool& other = right ? leftHeld_ : rightHeld_;
  if (other) {
    input.push_back(InputEvent::KeyUp(right ? Key::Left : Key::Right));
    other = false;
  }
  if (!held) {
    input.push_back(InputEvent::KeyDown(key));
    held = true;
  }
}

void Autoplayer::ReleaseKeys(std::vector<InputEvent>& input) {
  // Sends a key-up only for a key that is held, so callers may call this in every frame.
  if (leftHeld_) input.push_back(InputEvent::KeyUp(Key::Left));
  if (rightHeld_) input.push_back(InputEvent::KeyUp(Key::Right));
  leftHeld_ = rightHeld_ = false;
}

// The first active, interactable button named name at or under root.
engine::SceneObject* Autoplayer::FindButton(engine::SceneObject& root, std::string_view name) {
  std::vector<engine::Button*> buttons;
  root.GetComponentsInChildren(buttons);
  for (engine::Button* button : buttons) {
    if (button->IsInteractable() && button->Owner().Name() == name) return &button->Owner();
  }
  return nullptr;
}

void Autoplayer::StartFromMenu() {
  engine::Scene* scene = engine_.GetWorld().ActiveScene();
  if (!scene) return;
  for (const auto& root : scene->Roots()) {
    // A first start shows the guide over the menu: dismiss it first.
    if (Tap(FindButton(*root, "KnowButton"))) return;
    if (Tap(FindButton(*root, "StartButton"))) return;
  }
}

void Autoplayer::Restart(GameManager& game) {
  // When there is no button to tap, no cooldown is set, and Play tries again in the next frame.
  if (game.gameOverMenu) Tap(FindButton(*game.gameOverMenu, "RestartButton"));
}

void Autoplayer::TakeFirstCard(UIManager& ui) {
  if (!ui.LevelUpOptionsContainer) return;
  // Only the first active card is tried. If it cannot be tapped, the open menu brings Play back
  // here in the next frame.
  for (const auto& card : ui.LevelUpOptionsContainer->Children()) {
    if (card->ActiveInHierarchy()) {
      Tap(card.get());
      return;
    }
  }
}

}  // namespace game
