/*
 * Adds a logarithmic and a linear part: level 2 gives 109.86 + 140, truncated to 249.
 */
#include "game/Scripts/Model/LevelCurve.h"

#include <cmath>

int MaxExperienceForLevel(int level) {
  float logPart = 100.0f * std::log(static_cast<float>(level) + 1.0f);
  float linearPart = static_cast<float>(static_cast<int>((level * 0.2 + 1) * 100));
  return static_cast<int>(logPart + linearPart);
}
