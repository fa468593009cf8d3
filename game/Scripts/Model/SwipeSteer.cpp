/*
 * Converts pixels to layout units, then scales them by sensitivity, speed and scaled step time.
 */
#include "game/Scripts/Model/SwipeSteer.h"

#include "engine/core/time.h"
#include "engine/ui/canvas.h"

float SwipeSteer(float pixels, engine::Vec2 screen, float sensitivity, float moveSpeed,
                 float timeScale) {
  // Written as a negation so that NaN also returns 0.
  if (!(timeScale > 0)) return 0;
  const float pixelsPerUnit = engine::Canvas::FitScale(screen, engine::Canvas::kDefaultReference);
  return pixels / pixelsPerUnit * sensitivity * moveSpeed * engine::Time::kFixedStep * timeScale;
}
