/*
 * Clamps a volume, testing NaN first because its comparisons are all false.
 */
#include "game/Scripts/Model/AudibleVolume.h"

#include <cmath>

float AudibleVolume(float stored) {
  if (std::isnan(stored)) return 1;
  if (stored < 0) return 0;
  if (stored > 1) return 1;
  return stored;
}
