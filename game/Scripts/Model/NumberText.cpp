#include "game/Scripts/Model/NumberText.h"

#include <cmath>
#include <cstdio>

std::string FormatFixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  // Rounded in doubles: a float times a power of ten up to 1e9 is exact enough there that only
  // a true tie in the float's own value lands on .5, and std::round takes ties away from zero
  // where printf would take them to even.
  double scale = std::pow(10.0, decimals);
  double rounded = std::round(static_cast<double>(value) * scale) / scale;
  char text[64];
  int length = std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  if (length < 0) return "NaN";
  if (static_cast<size_t>(length) < sizeof text) return std::string(text, length);
  std::string big(length + 1, '\0');
  std::snprintf(big.data(), big.size(), "%.*f", decimals, rounded);
  big.resize(length);
  return big;
}
