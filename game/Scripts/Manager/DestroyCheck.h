#pragma once

#include "engine/core/behaviour.h"

// The overflow zone across the top of the box: any fruit but the arrow fruit that enters it
// ends the run. Its collider is a trigger.
class DestroyCheck : public engine::Behaviour {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
