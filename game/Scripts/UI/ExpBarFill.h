#pragma once

#include <span>

#include "engine/core/behaviour.h"
#include "engine/core/reference_fields.h"

namespace game {

// The experience bar's fill: its width follows the run's experience through the hub.
class ExpBarFill : public engine::Behaviour {
 public:
  float fullWidth = 0;  // canvas units, the width of a full bar

  void Show(int experience, int maxExperience);

  static constexpr engine::Use kUses[] = {{"GameEventMain", engine::ReferenceNeed::Optional}};
  std::span<const engine::Use> Uses() const override { return kUses; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
