#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

// Makes a decoration bob up and down for ever: each rise and the fall after it share one
// duration drawn anew between minDuration and maxDuration, eased along a sine.
class SpriteMover : public engine::Behaviour {
 public:
  // Set per object when the scene is built.
  void Configure(float distance, float shortest, float longest) {
    moveDistance = distance;
    minDuration = shortest;
    maxDuration = longest;
  }
  engine::Vec3 OriginalPosition() const { return originalPosition; }

  void DumpState(engine::Json& out) const override;

 protected:
  void OnStart() override;

 private:
  void StartMove();

  float moveDistance = 0.5f;  // world units
  float minDuration = 1;      // seconds, each swing
  float maxDuration = 3;
  engine::Vec3 originalPosition;
};
