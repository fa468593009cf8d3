#pragma once

#include <string_view>
#include <vector>

#include "engine/automation/input_queue.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_event.h"

namespace engine {
class Engine;
}  // namespace engine

class GameEventMain;
class GameManager;
class UIManager;

namespace game {

// The built-in player. It reads the game's state after each frame and plays the next one
// through the input queue, as a person would with keys and taps: in the start menu it starts
// a run; in a run it steers the dropper toward a spot it picks (above an open fruit of the
// hanging fruit's level when there is one, else over the lowest part of the pile), drops,
// takes the first card of a level-up offer and, once the run is over, writes
//   autoplay run N: score S level L merges M frames F
// and starts the next run; M counts the run's score changes on the hub, one per scoring
// merge. It draws nothing from the game's random source.
class Autoplayer {
 public:
  Autoplayer(engine::Engine& engine, int runs);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Appends the events of the next frame to input.
  void BeforeFrame(std::vector<engine::InputEvent>& input);
  // Looks at what the frame did: a new run, the end of a run.
  void AfterFrame();
  // `runs` runs have finished.
  bool Done() const { return finished_ >= runs_; }

 private:
  // Counts the run's merges on hub: every merge that scores raises the score change.
  void FollowScores(GameEventMain* hub);
  void StartFromMenu();
  void Play(GameManager& game, std::vector<engine::InputEvent>& input);
  void Restart(GameManager& game);
  void TakeFirstCard(UIManager& ui);
  void Steer(GameManager& game, std::vector<engine::InputEvent>& input);
  float ChooseTarget(GameManager& game) const;

  // A tap at the centre of object's rectangle in the next frame, released in the one after.
  bool Tap(engine::SceneObject* object);
  void Press(engine::Key key);
  void Hold(engine::Key key, std::vector<engine::InputEvent>& input);
  void ReleaseKeys(std::vector<engine::InputEvent>& input);
  static engine::SceneObject* FindButton(engine::SceneObject& root, std::string_view name);

  engine::Engine& engine_;
  int runs_;
  int finished_ = 0;

  engine::InputQueue queued_;
  int cooldown_ = 0;  // frames to let a tap or press act before the next decision
  bool leftHeld_ = false;
  bool rightHeld_ = false;

  // The run being played.
  engine::Ref<GameManager> run_;  // its controller; a new one is a new run
  bool runOver_ = false;
  long runFrames_ = 0;
  engine::Ref<GameEventMain> hub_;  // the run's hub, while we count its score changes
  int merges_ = 0;
  engine::Ref<engine::SceneObject> targetFruit_;  // the hanging fruit the target is for
  float targetX_ = 0;
  int steerFrames_ = 0;
};

}  // namespace game
