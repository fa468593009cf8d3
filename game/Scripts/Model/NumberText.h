#pragma once

#include <string>

// value with exactly `decimals` (0 to 9) digits after the point, rounded half away from zero from
// the float's exact value, no grouping, '.' as the point ("F2" gives 12.35 for 12.345f). NaN and
// the infinities are written "NaN", "Infinity" and "-Infinity".
std::string FormatFixed(float value, int decimals);
