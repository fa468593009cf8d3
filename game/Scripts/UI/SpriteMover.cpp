/*
 * Swings an object between its starting position and a point moveDistance above it, with two
 * tweens that start each other from their completion callbacks.
 */
#include "game/Scripts/UI/SpriteMover.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"

void SpriteMover::OnStart() {
  // Recorded before the first move, because both ends of every swing are measured from it; no
  // error can add up over the swings.
  originalPosition = Owner().Position();
  StartMove();
}

void SpriteMover::StartMove() {
  float d = engine::Random::Range(minDuration, maxDuration);
  engine::TweenRunner& tweens = GetWorld().Get<engine::TweenRunner>();
  engine::Vec3 top = originalPosition;
  top.y += moveDistance;
  engine::Ref<SpriteMover> self(this);
  tweens.Move(Owner(), top, d,
              {.ease = engine::Ease::InOutSine,
               .onComplete =
                   [self, d] {
                     // The fall reuses the captured d; the next StartMove draws a new one.
                     self->GetWorld().Get<engine::TweenRunner>().Move(
                         self->Owner(), self->originalPosition, d,
                         {.ease = engine::Ease::InOutSine,
                          .onComplete = [self] { self->StartMove(); },
                          .owner = self});
                   },
               .owner = self});
}

void SpriteMover::DumpState(engine::Json& out) const {
  out["moveDistance"] = moveDistance;
  out["minDuration"] = minDuration;
  out["maxDuration"] = maxDuration;
}
