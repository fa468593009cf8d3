#pragma once

#include "engine/core/behaviour.h"

// Sets the frame rate the game aims for (60 per second) when its scene starts; the setting
// holds for the whole application.
class PerformanceOptimizer : public engine::Behaviour {
 protected:
  void OnStart() override;
};
