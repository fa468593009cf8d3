#include "engine/render/rect_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

void RectOutline(SDL_FPoint center, float width, float height, float angle, float radius,
                 std::vector<SDL_FPoint>& out) {
  out.clear();
  const float hw = std::fabs(width) / 2;
  const float hh = std::fabs(height) / 2;
  radius = Clamp(radius, 0, std::min(hw, hh));
  const float c = std::cos(angle * kDegToRad);
  const float s = std::sin(angle * kDegToRad);
  auto add = [&](float x, float y) {
    out.push_back({center.x + x * c - y * s, center.y + x * s + y * c});
  };
  // Clockwise on screen from the right edge's lower end; each corner is a quarter circle
  // of enough steps that a big radius stays round.
  const int steps = radius > 0 ? std::clamp(static_cast<int>(radius / 3) + 2, 2, 16) : 0;
  const struct {
    float x, y, startDegrees;
  } corners[4] = {{hw - radius, hh - radius, 0},
                  {-hw + radius, hh - radius, 90},
                  {-hw + radius, -hh + radius, 180},
                  {hw - radius, -hh + radius, 270}};
  for (const auto& corner : corners) {
    if (steps == 0) {
      add(corner.x, corner.y);
      continue;
    }
    for (int i = 0; i <= steps; ++i) {
      const float a = (corner.startDegrees + 90.0f * static_cast<float>(i) / steps) * kDegToRad;
      add(corner.x + radius * std::cos(a), corner.y + radius * std::sin(a));
    }
  }
}

}  // namespace engine
