#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Fades its object's SpriteRenderer out once it starts (the merge burst).
class FadeOut : public engine::Behaviour {
 public:
  float delay = 0;
  float duration = 0.5f;

 protected:
  void OnStart() override;
};

}  // namespace game
