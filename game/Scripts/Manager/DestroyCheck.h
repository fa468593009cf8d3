#pragma once

#include <span>

#include "engine/core/behaviour.h"
#include "engine/core/reference_fields.h"

// The overflow zone across the top of the box: any fruit but the arrow fruit that enters it
// ends the run. Its collider is a trigger.
class DestroyCheck : public engine::Behaviour {
 public:
  static constexpr engine::Use kUses[] = {{"GameManager"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
