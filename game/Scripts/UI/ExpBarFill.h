#pragma once

#include "engine/core/behaviour.h"

namespace game {

// The experience bar's fill: its width follows the run's experience through the hub.
class ExpBarFill : public engine::Behaviour {
 public:
  float fullWidth = 0;  // canvas units, the width of a full bar

  void Show(int experience, int maxExperience);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
