/*
 * Requests the target frame rate once, when the behaviour starts.
 */
#include "game/Scripts/PerformanceOptimizer.h"

#include "engine/core/time.h"

void PerformanceOptimizer::OnStart() {
  GetTime().SetTargetFrameRate(60);
}
