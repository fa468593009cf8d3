#pragma once

#include "engine/core/behaviour.h"

namespace game {

// A trigger far below the box: whatever falls into it is removed, so that a fruit pushed out
// of the box, or the arrow fruit that falls through everything, does not fall for ever.
class KillZone : public engine::Behaviour {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
