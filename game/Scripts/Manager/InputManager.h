#pragma once

#include <memory>
#include <span>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/reference_fields.h"
#include "game/Scripts/Model/Settings.h"

// Turns keys and touches into the run controller's commands: steer, drop, close the topmost
// panel, pause or resume, summon a special fruit, and move through the level-up offer.
class InputManager : public engine::Behaviour {
 public:
  // The shared player record; its swipeSensitivity scales touch movement.
  std::shared_ptr< ::Settings> Settings;

  static constexpr engine::Use kUses[] = {{"GameManager"}, {"UIManager"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

 protected:
  void OnFrame() override;

 private:
  void DetectTouchInput();

  // Where the most recent touch began, in screen pixels; one value shared by all touches.
  engine::Vec2 touchStartPos;
};
